/*
 * Moves copies between two lists of their pool. A request finds or creates the pool by template,
 * takes a parked copy or makes a new one, enters it in usedObjets, places it and calls Use; a
 * release takes it out again, appends it to freeObjects, deactivates it and calls Release. The
 * copy's poolId leads back to its pool and its usedIndex to its place in usedObjets, so both must
 * change together with the lists. The static entry points look up the manager on each call and
 * fall back to plain copying or destruction without one.
 */
#include "toolkit/pooling/PoolsManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

namespace Pelk::Toolkit::Pooling {
namespace {

using PooledList = std::vector<engine::Ref<PooledObject>>;

void Place(engine::Transform& t, const engine::Vector3& position, const engine::Quaternion& rotation) {
    t.SetLocalPosition(position);
    // Callers pass the all-zero quaternion to mean "no rotation"; applied as is it would collapse the copy.
    t.SetLocalRotation(glm::dot(rotation, rotation) > 0.f ? rotation : engine::Quat::identity);
}

// Grows geometrically, so that a pool's lists stop allocating once they can hold every copy it made.
void Reserve(PooledList& list, std::size_t count) {
    // Doubling keeps one-by-one growth from reallocating for each copy: capacity 8 asked for 9
    // becomes 16, while a request for 100 gets 100 at once.
    if (list.capacity() < count) list.reserve(std::max(count, 2 * list.capacity()));
}

// Queued for destruction itself or through an ancestor: gone at the end of the frame.
bool GoingAway(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        if (o->destroyQueued()) return true;
    }
    return false;
}

void CutLoose(PooledObject* pooledObject) {
    if (!pooledObject) return;
    // The id goes first: with -1 the copy's destructor no longer looks for a pool to leave.
    pooledObject->RemoveFromPool();
    engine::Destroy(pooledObject->gameObject());
}

}  // namespace

engine::GameObject* PoolsManager::InstantiateTemplate(engine::GameObject* templateObject,
                                                      engine::Transform* parent,
                                                      const engine::Vector3& position,
                                                      const engine::Quaternion& rotation, bool startActive) {
    if (!templateObject) {
        engine::Log::Error("InstantiateTemplate: no template given");
        return nullptr;
    }
    if (PooledObject* pooled = templateObject->GetComponent<PooledObject>()) {
        if (PoolsManager* manager = Instance()) {
            PooledObject* item =
                manager->GetObjectFromTemplate(*pooled, parent, position, rotation, startActive);
            return item ? item->gameObject() : nullptr;
        }
        engine::Log::Warning(
            "Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene");
    }
    // Reached for a template without a PooledObject, or without a manager. The copy's poolId stays
    // -1, so a later release destroys it.
    engine::GameObject* copy = engine::Instantiate(*templateObject, parent, false);
    if (!copy) return nullptr;
    Place(copy->transform(), position, rotation);
    copy->SetActive(startActive);
    return copy;
}

void PoolsManager::ReleaseObject(engine::GameObject* object) {
    if (!object) return;
    PooledObject* pooled = object->GetComponent<PooledObject>();
    PoolsManager* manager = Instance();
    if (pooled && manager && pooled->PoolId() != -1) {
        manager->ReleaseObject(*pooled);
    } else {
        engine::Destroy(object);
    }
}

void PoolsManager::ReleasePooledObject(PooledObject* pooledObject) {
    if (!pooledObject) return;
    PoolsManager* manager = Instance();
    if (manager && pooledObject->PoolId() != -1) {
        manager->ReleaseObject(*pooledObject);
    } else {
        engine::Destroy(pooledObject->gameObject());
    }
}

// `object` is taken by value so that it lives in the coroutine across the wait; if its target has
// gone by then, the release gets null and does nothing.
engine::Routine PoolsManager::DelayReleaseObject(engine::Ref<engine::GameObject> object, float delay) {
    co_await engine::WaitForSeconds{delay};
    ReleaseObject(object.get());
    co_await engine::NextFrame{};
}

void PoolsManager::ReleaseAllPooledChildren(engine::Transform* parent) {
    if (!parent) return;
    // Collected before the first release, because releasing moves copies out of the tree being
    // searched.
    std::vector<PooledObject*> found;
    parent->gameObject()->GetComponentsInChildren(found, true);
    for (PooledObject* pooled : found) {
        // Tested at each turn, as an earlier release may have parked this one too. Copies outside
        // a pool start out as used, so they pass and are destroyed.
        if (pooled->Used()) ReleasePooledObject(pooled);
    }
}

void PoolsManager::AwakeInstance() {
    pools.clear();
    for (const PreloadTemplate& entry : preloadTemplates) {
        PooledObject* templateComponent = entry.template_.get();
        if (!templateComponent) {
            engine::Log::Warning("PoolsManager: a preload entry without template is skipped", gameObject());
            continue;
        }
        // Entries with the same template share one pool and add up: counts 3 and 2 pre-warm 5
        // copies. A count of 0 still creates the pool.
        GrowPool(GetPoolFromTemplate(*templateComponent), *templateComponent, entry.preloadCount);
    }
}

void PoolsManager::OnDestroy() { Clear(); }

void PoolsManager::OnApplicationQuit() { Clear(); }

void PoolsManager::Clear() {
    for (auto& entry : pools) {
        Pool& pool = entry.second;
        for (const auto& ref : pool.freeObjects) CutLoose(ref.get());
        // Copies in use are destroyed as well, wherever they sit in the scene.
        for (const auto& ref : pool.usedObjets) CutLoose(ref.get());
        pool.totalObjectsCount = 0;
        pool.freeObjects.clear();
        pool.usedObjets.clear();
    }
}

void PoolsManager::SaveCurrentToPreloading() {
    preloadTemplates.clear();
    for (const auto& entry : pools) {
        // The count does not drop when a copy is destroyed: a pool that made 12 and lost 2 saves
        // 12.
        preloadTemplates.push_back({entry.second.template_, entry.second.totalObjectsCount});
    }
}

// The key belongs to the object passed in, so using a copy as a template opens a separate pool for
// it.
std::int64_t PoolsManager::GetTemplatePoolId(const PooledObject& templateComponent) {
    return templateComponent.gameObject()->GetInstanceID();
}

PoolsManager::Pool& PoolsManager::GetPoolFromTemplate(PooledObject& templateComponent) {
    const std::int64_t id = GetTemplatePoolId(templateComponent);
    auto [it, added] = pools.try_emplace(id);
    if (added) {
        it->second.id = id;
        it->second.template_ = &templateComponent;
    }
    return it->second;
}

PoolsManager::Pool* PoolsManager::GetPoolId(std::int64_t id) {
    auto it = pools.find(id);
    return it != pools.end() ? &it->second : nullptr;
}

PooledObject* PoolsManager::GetObjectFromTemplate(PooledObject& templateComponent, engine::Transform* parent,
                                                  const engine::Vector3& position,
                                                  const engine::Quaternion& rotation, bool startActive) {
    Pool& pool = GetPoolFromTemplate(templateComponent);
    PooledObject* item = TakeFree(pool);
    if (item) {
        AddUsed(pool, *item);
        item->transform()->SetParent(parent, false);
    } else {
        // This enters the new copy in usedObjets itself; a second AddUsed here would leave a stale
        // entry behind after its release.
        item = InstantiateObjectForPool(pool, templateComponent, parent, startActive);
        if (!item) return nullptr;
    }
    // A reused copy still has the position and rotation of its last use.
    Place(*item->transform(), position, rotation);
    item->gameObject()->SetActive(startActive);
    // New copies pass here too, so active listeners get OnReset on the first hand-out as on later
    // ones, with parent and position already set.
    item->Use();
    return item;
}

PooledObject* PoolsManager::InstantiateObjectForPool(Pool& pool, PooledObject& templateComponent,
                                                     engine::Transform* parent, bool startActive) {
    // The copy takes the template's active flag: lend it the requested one so that an inactive copy never
    // wakes before it is handed out.
    engine::GameObject& source = *templateComponent.gameObject();
    const bool templateActive = source.activeSelf();
    if (templateActive != startActive) source.SetActive(startActive);
    engine::GameObject* copy = engine::Instantiate(source, parent, false);
    // Restored before the null check, so that a failed copy does not leave the template with the
    // borrowed flag.
    if (templateActive != startActive) source.SetActive(templateActive);
    if (!copy) return nullptr;

    PooledObject* item = copy->GetComponent<PooledObject>();
    if (!item) {
        engine::Destroy(copy);
        return nullptr;
    }
    item->AddToPool(pool.id);
    // Uses the count before it is raised, so the third copy ends in "_2".
    copy->name = source.name + "_" + std::to_string(pool.totalObjectsCount);
    AddUsed(pool, *item);
    ++pool.totalObjectsCount;
    const auto total = static_cast<std::size_t>(pool.totalObjectsCount);
    // Each list needs room for the whole pool, since all copies may be parked, or handed out, at
    // the same time.
    Reserve(pool.freeObjects, total);
    Reserve(pool.usedObjets, total);
    return item;
}

void PoolsManager::GrowPool(Pool& pool, PooledObject& templateComponent, int num) {
    if (num <= 0) return;
    // Widened before adding, so the sum cannot overflow 32 bits.
    const auto total = static_cast<std::size_t>(pool.totalObjectsCount) + static_cast<std::size_t>(num);
    Reserve(pool.freeObjects, total);
    Reserve(pool.usedObjets, total);
    for (int i = 0; i < num; ++i) {
        // Each copy is made inactive and enters the pool as used; the release below then parks it
        // by the ordinary path. If one cannot be made, those already parked stay.
        PooledObject* item = InstantiateObjectForPool(pool, templateComponent, poolsContainer.get(), false);
        if (!item) return;
        ReleaseObject(*item);
    }
}

void PoolsManager::ReleaseObject(PooledObject& pooledObject) {
    // A second release would list the copy twice in freeObjects and later hand it to two users.
    if (!pooledObject.Used()) {
        engine::Log::Warning("Releasing a non used object", pooledObject.gameObject());
        return;
    }
    Pool* pool = GetPoolId(pooledObject.PoolId());
    if (!pool) {
        engine::Log::Warning("Releasing used object but no pool found", pooledObject.gameObject());
        return;
    }
    RemoveUsed(*pool, pooledObject);
    pool->freeObjects.emplace_back(&pooledObject);
    pooledObject.gameObject()->SetActive(false);
    pooledObject.transform()->SetParent(poolsContainer.get(), false);
    pooledObject.Release();
}

PooledObject* PoolsManager::TakeFree(Pool& pool) {
    while (!pool.freeObjects.empty()) {
        PooledObject* item = pool.freeObjects.front().get();
        // Removed whether usable or not, which also purges dead entries: from a destroyed copy, a
        // queued one and a good C, C is returned and the list is left empty. The caller must enter
        // the result in usedObjets.
        pool.freeObjects.erase(pool.freeObjects.begin());
        if (item && !GoingAway(*item->gameObject())) return item;
    }
    return nullptr;
}

void PoolsManager::AddUsed(Pool& pool, PooledObject& pooledObject) {
    // Read before the append, when the size equals the position the new entry will get.
    pooledObject.usedIndex = pool.usedObjets.size();
    pool.usedObjets.emplace_back(&pooledObject);
}

void PoolsManager::RemoveUsed(Pool& pool, PooledObject& pooledObject) {
    const std::size_t i = pooledObject.usedIndex;
    // A parked copy has kNotUsed, the largest size_t, and fails the range test, so calling this
    // for it changes nothing; Forget relies on that.
    if (i >= pool.usedObjets.size() || pool.usedObjets[i].get() != &pooledObject) return;
    if (i + 1 != pool.usedObjets.size()) {
        // The last entry fills the gap, so removal shifts nothing: taking B from A, B, C, D gives
        // A, D, C, and D's usedIndex goes from 3 to 1. Without that update D could not be found at
        // its own release.
        pool.usedObjets[i] = pool.usedObjets.back();
        if (PooledObject* moved = pool.usedObjets[i].get()) moved->usedIndex = i;
    }
    pool.usedObjets.pop_back();
    pooledObject.usedIndex = PooledObject::kNotUsed;
}

void PoolsManager::Forget(PooledObject& pooledObject) {
    Pool* pool = GetPoolId(pooledObject.PoolId());
    if (!pool) return;
    // The copy may be in either list, so both are handled. totalObjectsCount stays, which keeps
    // names from repeating: with copies 0 to 2 made and one destroyed, the next is still number 3.
    RemoveUsed(*pool, pooledObject);
    std::erase_if(pool->freeObjects, [&pooledObject](const auto& ref) { return ref.get() == &pooledObject; });
}

}  // namespace Pelk::Toolkit::Pooling
