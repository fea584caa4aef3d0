#include "toolkit/fx/FX.h"

#include "engine/scene/GameObject.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Pelk::Toolkit {

FX* FX::PlayInstance(engine::Transform* spawnerObj, engine::Transform* otherParent) {
    if (!spawnerObj) spawnerObj = defaultSpawningCont.get();
    if (!otherParent) otherParent = spawnerObj;
    FX* copy = Pooling::PoolsManager::InstantiateTemplate(this, otherParent, engine::Vec3::zero,
                                                          engine::Quaternion(0.f, 0.f, 0.f, 0.f), false);
    if (!copy) return nullptr;
    copy->gameObject()->SetActive(true);
    copy->PlayInternal();
    if (otherParent && spawnerObj) {
        copy->transform()->SetPositionAndRotation(spawnerObj->position(), spawnerObj->rotation());
    }
    return copy;
}

FX* FX::TryPlayInstance(FX* fx, engine::Transform* spawnerObj, engine::Transform* otherParent) {
    return fx ? fx->PlayInstance(spawnerObj, otherParent) : nullptr;
}

void FX::PlayInternal() {
    // The engine has no particle systems, animation triggers or sounds yet: a copy only marks the spot.
}

void FX::StopParticles() {
    // Nothing plays yet (see PlayInternal).
}

}  // namespace Pelk::Toolkit
