#include "toolkit/pooling/PooledObject.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Pelk::Toolkit::Pooling {

PooledObject::~PooledObject() {
    // Also reached for copies that never woke (and so get no OnDestroy): the pool must not keep them.
    if (poolId == -1) return;
    if (PoolsManager* manager = PoolsManager::Instance()) manager->Forget(*this);
}

void PooledObject::Use() {
    used = true;
    Notify(&PooledObjectListener::OnReset);
}

void PooledObject::Release() {
    used = false;
    Notify(&PooledObjectListener::OnRelease);
}

void PooledObject::Notify(void (PooledObjectListener::*hook)()) {
    listeners.clear();
    gameObject()->GetComponentsInChildren(listeners, false);
    // By index: a listener may hand this object out or back again, which refills the list.
    for (std::size_t i = 0; i < listeners.size(); ++i) (listeners[i]->*hook)();
}

void PooledObject::OnDestroy() {
    if (poolId == -1) return;
    engine::Log::Warning("Pooled object " + GetName() +
                             "destroyed whereas not ready. You should not destroy a pooled , but use the "
                             "PoolsManager",
                         gameObject());
}

}  // namespace Pelk::Toolkit::Pooling
