/*
 * Builds a sound object from authored settings and starts it. Play obtains an instance from
 * Instanciate, which copies the template or falls back to createDefaultInstance, then lays the
 * effect's own clip and group over the instance's source.
 */
#include "toolkit/audio/SFX.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

namespace Pelk::Toolkit {

SFXInstance* SFX::Play(engine::Transform* parent) const {
    if (!customTemplate && !clip) return nullptr;
    SFXInstance* instance = Instanciate(parent);
    if (!instance) return nullptr;
    engine::AudioSource* source = instance->audioSource.get();
    // Unset fields leave the template's own clip and group in place, so a template can be used
    // with no clip authored here.
    if (source && clip) source->clip = clip;
    if (source && group) source->outputAudioMixerGroup = group;
    // Named after the assignment above, so the name follows the clip actually on the source,
    // including one that came with the template.
    instance->gameObject()->name =
        "SFX_" + (source && source->clip ? source->clip->name : std::string("noclip"));
    if (source) source->Play();
    return instance;
}

SFXInstance* SFX::Instanciate(engine::Transform* parent) const {
    SFXInstance* instance =
        customTemplate ? engine::Instantiate(*customTemplate, parent) : createDefaultInstance();
    if (!instance) return nullptr;
    engine::Transform* t = instance->transform();
    // Only a default instance needs attaching, as the template copy was given its parent when
    // instantiated.
    if (!customTemplate && parent) t->SetParent(parent, false);
    t->SetLocalPosition(engine::Vec3::zero);
    return instance;
}

SFXInstance* SFX::createDefaultInstance() {
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Error("SFX: no world to play a sound in");
        return nullptr;
    }
    engine::GameObject* go = world->CreateGameObject("SFX");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->spatialBlend = 0.f;
    source->playOnAwake = true;
    auto* instance = go->AddComponent<SFXInstance>();
    instance->autoDestroyOnEnd = true;
    instance->audioSource = source;
    return instance;
}

}  // namespace Pelk::Toolkit
