#pragma once
// A behaviour that writes every lifecycle call it gets into the current journal as "<object>:<hook>".
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder final : public engine::Behaviour {
public:
    /// Journal that every Recorder writes to (set by the test).
    static inline Journal* journal = nullptr;

    void Note(const char* hook) {
        if (journal) journal->push_back(gameObject()->name + ":" + hook);
    }
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

    /// Optional actions run after the hook is noted.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onDisable;
    std::function<void(Recorder&)> onDestroy;
};

/// Journal entries that are not per-frame updates.
inline Journal Lifecycle(const Journal& j) {
    Journal out;
    for (const auto& e : j) {
        if (e.find(":Update") == std::string::npos && e.find(":LateUpdate") == std::string::npos &&
            e.find(":FixedUpdate") == std::string::npos) {
            out.push_back(e);
        }
    }
    return out;
}

/// Sets the journal for the scope of a test.
class JournalScope {
public:
    explicit JournalScope(Journal& j) { Recorder::journal = &j; }
    ~JournalScope() { Recorder::journal = nullptr; }
};

}  // namespace testing_support
