#pragma once
// Base of everything attached to a GameObject. The hooks below are called by the World:
//   Awake      once, the first time the object is active in the hierarchy (even if this is disabled)
//   OnEnable   each time the component becomes enabled on an active object (after Awake)
//   OnDisable  each time it stops being so, and before OnDestroy
//   OnDestroy  once, when the component or its object is destroyed, if Awake ran
// Override hooks in the public section.
#include "engine/core/Object.h"
#include "engine/core/SlabAllocator.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    using Bases = BasesOf<Component, Object>;
    static constexpr bool kIsComponentType = true;

    Component() = default;
    /// A copy belongs to no object until it is attached; lifecycle state starts afresh.
    Component(const Component& other);
    ~Component() override = default;

    static void* operator new(std::size_t size) { return detail::SlabAllocate(size); }
    static void operator delete(void* p, std::size_t size) { detail::SlabFree(p, size); }

    GameObject* gameObject() const { return owner_; }
    /// The object's name.
    const std::string& GetName() const override;
    /// The object's Transform; null until the component is attached.
    Transform* transform() const { return transform_; }

    /// Disabled components get no OnEnable/Update calls; the object's other components are unaffected.
    bool enabled() const { return enabledSelf_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and its OnEnable has run.
    bool isActiveAndEnabled() const { return enabledDelivered_; }
    bool awoken() const { return awoken_; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Transform;
    friend class World;

    GameObject* owner_ = nullptr;
    // Next watcher of the object's transform (see Transform::AddWatcher).
    Component* nextWatcher_ = nullptr;
    Transform* transform_ = nullptr;
    std::uint64_t creationSeq_ = 0;
    bool enabledSelf_ = true;
    bool awoken_ = false;
    bool enabledDelivered_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
