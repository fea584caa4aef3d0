#pragma once
// Marks the root of a poolable template and of each of its copies. poolId names the pool that owns the
// copy (-1: none, as for templates, plain copies and copies cut loose by PoolsManager::Clear); used is
// true while the copy is handed out or freshly made, false while it is parked. Both are run-time state:
// a copy made by Instantiate always starts with -1 and true.
//
// A copy that still belongs to a pool must go back through PoolsManager::ReleaseObject. Destroyed
// directly, it logs a warning (when it had woken) and leaves its pool, so it is never handed out again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "toolkit/pooling/PooledObjectListener.h"

namespace Pelk::Toolkit::Pooling {

class PooledObject final : public engine::Component {
public:
    PooledObject() = default;
    PooledObject(const PooledObject& other) : engine::Component(other) {}
    ~PooledObject() override;

    std::int64_t PoolId() const { return poolId; }
    bool Used() const { return used; }

    /// Marks the copy handed out, then calls OnReset() on the listeners of the active part of its tree.
    void Use();
    /// Marks the copy parked, then calls OnRelease() on the listeners of the active part of its tree.
    void Release();
    void AddToPool(std::int64_t id) { poolId = id; }
    void RemoveFromPool() { poolId = -1; }

    void OnDestroy() override;

private:
    friend class PoolsManager;
    static constexpr std::size_t kNotUsed = static_cast<std::size_t>(-1);

    void Notify(void (PooledObjectListener::*hook)());

    std::int64_t poolId = -1;
    bool used = true;
    /// Position in its pool's usedObjets, kept by the manager so that a release finds it at once.
    std::size_t usedIndex = kNotUsed;
    /// Reused for every notification so that handing out and releasing do not allocate.
    std::vector<PooledObjectListener*> listeners;
};

}  // namespace Pelk::Toolkit::Pooling
