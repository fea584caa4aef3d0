#pragma once
// One pool of copies per poolable template (a template whose root carries a PooledObject), so that play
// neither creates nor destroys scene objects once the pools are warm. Spawners ask InstantiateTemplate for
// a copy and hand it back with ReleaseObject; both also work without a manager in the scene, falling back
// to plain copies and plain destruction.
//
// A pool is keyed by the instance id of the template's game object. A copy is either handed out (used,
// in usedObjets, wherever its user put it) or parked (not used, inactive, under poolsContainer, in
// freeObjects). Parked copies are handed out again oldest first, so the copy just released is the last
// to be reused. At creation the manager pre-warms the pools listed in preloadTemplates; when it is
// destroyed, and when the application quits, it clears every pool.
//
// Listener order: a released copy is deactivated before its listeners are told, and a copy handed out
// gets its start state (active or not) before they are; listeners on inactive objects are not told.
// A new copy requested active wakes while it is being copied, before the pool gives it its numbered
// name ("Bullet_0"); a parked copy wakes when it is first handed out active.
//
// Handing out and releasing warm copies allocates nothing: the pools' lists keep room for every copy
// they have made, and listener look-ups reuse one list per copy.
#include <cstddef>
#include <cstdint>
#include <map>
#include <type_traits>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "toolkit/UniqueInstance.h"
#include "toolkit/pooling/PooledObject.h"

namespace Pelk::Toolkit::Pooling {

class PoolsManager final : public UniqueInstance<PoolsManager> {
public:
    struct Pool {
        /// Instance id of the template's game object.
        std::int64_t id = -1;
        /// The template this pool copies ("template" is a C++ keyword, hence the underscore).
        engine::Ref<PooledObject> template_;
        /// Parked copies, oldest release first.
        std::vector<engine::Ref<PooledObject>> freeObjects;
        /// Copies handed out, in no particular order.
        std::vector<engine::Ref<PooledObject>> usedObjets;
        /// Copies made since the pool was last cleared; also the running number in their names.
        std::int32_t totalObjectsCount = 0;
    };

    struct PreloadTemplate {
        /// Most copies one entry may pre-warm.
        static constexpr std::int32_t kMaxPreloadCount = 10000;
        /// Authored as "template".
        engine::Ref<PooledObject> template_;
        std::int32_t preloadCount = 0;

        template <class V>
        void Fields(V& v) {
            v("template", template_);
            v("preloadCount", preloadCount, engine::Range{0, kMaxPreloadCount});
        }
    };

    /// Parent of every parked copy (parked at the root when unset).
    engine::Ref<engine::Transform> poolsContainer;
    /// Pools to pre-warm at creation, in order.
    std::vector<PreloadTemplate> preloadTemplates;

    PoolsManager() = default;
    /// A copy takes the authored settings; its pools start empty.
    PoolsManager(const PoolsManager& other)
        : UniqueInstance(other),
          poolsContainer(other.poolsContainer),
          preloadTemplates(other.preloadTemplates) {}

    template <class V>
    void Fields(V& v) {
        v("poolsContainer", poolsContainer);
        v("preloadTemplates", preloadTemplates);
    }

    /// A copy of `templateComponent`'s object under `parent`, with the given local position and rotation
    /// (a zero rotation counts as none) and active state; returns the copy's T. Poolable templates come
    /// from their pool; without a manager they are copied plainly, with a warning. Null for a null template.
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static T* InstantiateTemplate(T* templateComponent, engine::Transform* parent,
                                  const engine::Vector3& position, const engine::Quaternion& rotation,
                                  bool startActive) {
        engine::GameObject* source = templateComponent ? templateComponent->gameObject() : nullptr;
        engine::GameObject* copy = InstantiateTemplate(source, parent, position, rotation, startActive);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    static engine::GameObject* InstantiateTemplate(engine::GameObject* templateObject,
                                                   engine::Transform* parent, const engine::Vector3& position,
                                                   const engine::Quaternion& rotation, bool startActive);

    /// Parks a pooled copy; destroys (deferred) anything else, copies outside any pool included.
    static void ReleaseObject(engine::GameObject* object);
    /// The same, starting from the copy's PooledObject.
    static void ReleasePooledObject(PooledObject* pooledObject);
    /// A routine for the caller to start: waits `delay` seconds of game time, releases the object (if it
    /// is still there), waits one more frame and ends.
    static engine::Routine DelayReleaseObject(engine::Ref<engine::GameObject> object, float delay);
    /// Releases every handed-out PooledObject at or below `parent`, inactive ones included; parked copies
    /// found there are skipped.
    static void ReleaseAllPooledChildren(engine::Transform* parent);

    void AwakeInstance() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    /// Cuts every copy loose from its pool (poolId -1, so no destruction warning) and destroys it
    /// (deferred). The pools stay and number their next copies from 0 again.
    void Clear();
    /// Overwrites preloadTemplates with one entry per pool: its template and the copies it has made.
    void SaveCurrentToPreloading();

    /// The pools by id, for inspection.
    const std::map<std::int64_t, Pool>& Pools() const { return pools; }

private:
    friend class PooledObject;

    static std::int64_t GetTemplatePoolId(const PooledObject& templateComponent);
    Pool& GetPoolFromTemplate(PooledObject& templateComponent);
    Pool* GetPoolId(std::int64_t id);
    PooledObject* GetObjectFromTemplate(PooledObject& templateComponent, engine::Transform* parent,
                                        const engine::Vector3& position, const engine::Quaternion& rotation,
                                        bool startActive);
    PooledObject* InstantiateObjectForPool(Pool& pool, PooledObject& templateComponent,
                                           engine::Transform* parent, bool startActive);
    void GrowPool(Pool& pool, PooledObject& templateComponent, int num);
    void ReleaseObject(PooledObject& pooledObject);

    /// Takes the oldest parked copy that is not on its way out, or null.
    static PooledObject* TakeFree(Pool& pool);
    static void AddUsed(Pool& pool, PooledObject& pooledObject);
    static void RemoveUsed(Pool& pool, PooledObject& pooledObject);
    /// Drops a copy that is being destroyed from its pool.
    void Forget(PooledObject& pooledObject);

    /// Ordered by id, which follows the templates' creation order; nodes keep a Pool in place while
    /// re-entrant calls (a copy's Awake spawning more copies) add pools.
    std::map<std::int64_t, Pool> pools;
};

}  // namespace Pelk::Toolkit::Pooling
