/*
 * Takes a copy of the template from the pool, activates it, plays it and then places it.
 * PlayInstance runs on the template, while PlayInternal and the particle methods act on the object
 * they are called on, normally the copy.
 */
#include "toolkit/fx/FX.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "toolkit/audio/SFXInstance.h"
#include "toolkit/fx/FXCamAnimator.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Pelk::Toolkit {

FX* FX::PlayInstance(engine::Transform* spawnerObj, engine::Transform* otherParent) {
    if (!spawnerObj) spawnerObj = defaultSpawningCont.get();
    // Resolved after the spawner's own default, so a parent left out becomes defaultSpawningCont
    // when the spawner was left out too. If that is also unset, the copy gets no parent.
    if (!otherParent) otherParent = spawnerObj;
    FX* copy = Pooling::PoolsManager::InstantiateTemplate(this, otherParent, engine::Vec3::zero,
                                                          engine::Quaternion(0.f, 0.f, 0.f, 0.f), false);
    if (!copy) return nullptr;
    copy->gameObject()->SetActive(true);
    copy->PlayInternal();
    // Without a spawner the copy keeps the placement it was created with, even when a parent was
    // given.
    if (otherParent && spawnerObj) {
        copy->transform()->SetPositionAndRotation(spawnerObj->position(), spawnerObj->rotation());
    }
    return copy;
}

FX* FX::TryPlayInstance(FX* fx, engine::Transform* spawnerObj, engine::Transform* otherParent) {
    // Lets callers play an optional effect without testing it first; null means nothing was
    // played.
    return fx ? fx->PlayInstance(spawnerObj, otherParent) : nullptr;
}

void FX::PlayInternal() {
    if (engine::Animator* a = animator.get()) a->SetTrigger("Play");
    PlayParticles();
    if (soundFx.clip || soundFx.customTemplate) sfxInstance_ = soundFx.Play(transform());
    if (!cameraTrigger.empty()) {
        engine::Camera* cam = engine::Camera::main();
        // A missing main camera and a camera without an FXCamAnimator both just skip the shake;
        // the other parts have already started.
        if (FXCamAnimator* shake = cam ? cam->GetComponent<FXCamAnimator>() : nullptr)
            shake->Trigger(cameraTrigger);
    }
}

void FX::PlayParticles() {
    if (engine::ParticleSystem* p = particles.get()) p->Play();
    for (const auto& p : particlesArray) {
        // Unset entries in the authored array are skipped, so a gap does not stop the systems
        // after it.
        if (p) p->Play();
    }
}

void FX::StopParticles() {
    if (engine::ParticleSystem* p = particles.get()) p->Stop();
    for (const auto& p : particlesArray) {
        if (p) p->Stop();
    }
}

}  // namespace Pelk::Toolkit
