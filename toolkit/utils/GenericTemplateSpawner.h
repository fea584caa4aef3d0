#pragma once
// Scenery spawner: places one copy of a template, picked at random from `templates` (the engine's seeded
// random source; empty entries are skipped), under itself at its own position before its first frame; the
// copy keeps its template's own rotation and scale, and comes from the object pools when the template is
// poolable. A spawner on a pooled object that is handed out again (active) places a new pick and hands the
// previous copy back first; while the spawner's object is parked its copy stays parked inside it (the
// pool tells no listener of a parked object). T is the component by which the templates are named
// (TemplateSpawner names them by their transform).
#include <vector>

#include "engine/core/BasesOf.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "toolkit/pooling/PooledObjectListener.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Pelk::Toolkit {

template <class T>
class GenericTemplateSpawner : public engine::Behaviour, public PooledObjectListener {
public:
    std::vector<engine::Ref<T>> templates;

    template <class V>
    void Fields(V& v) {
        v("templates", templates);
    }

    /// The copy placed, while it is there.
    T* spawned() const { return spawned_.get(); }

    /// Places a new pick (the previous copy is released first); nothing with an empty list.
    void Spawn() {
        Clear();
        int live = 0;
        for (const auto& t : templates) live += t ? 1 : 0;
        if (live == 0) return;
        int k = engine::Random::Range(0, live);
        T* pick = nullptr;
        for (const auto& t : templates) {
            if (t && k-- == 0) pick = t.get();
        }
        T* copy = Pooling::PoolsManager::InstantiateTemplate(pick, transform(), engine::Vec3::zero,
                                                             pick->transform()->localRotation(), false);
        if (!copy) return;
        copy->gameObject()->SetActive(true);
        spawned_ = copy;
    }
    /// Releases the placed copy, if any.
    void Clear() {
        if (T* s = spawned_.get()) Pooling::PoolsManager::ReleaseObject(s->gameObject());
        spawned_ = nullptr;
    }

    void Start() override {
        if (!spawned_) Spawn();
    }
    void OnRelease() override { Clear(); }
    void OnReset() override {
        if (started()) Spawn();
    }

private:
    engine::Ref<T> spawned_;
};

}  // namespace Pelk::Toolkit
