/*
 * Picks one entry of the ambiance list and pushes its values out to shared engine state.
 * SetAmbianceIndex wraps and remembers the index, then hands the entry to Apply, which skips a
 * camera, light or audio manager that is not there.
 */
#include "game/level/AmbianceController.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"

namespace Tolvane {

void AmbianceController::SetAmbianceIndex(int index, bool /*onFire*/, bool forceReload) {
    if (ambiances.empty()) return;
    const int n = static_cast<int>(ambiances.size());
    // C++ `%` keeps the sign of the dividend, hence the second modulo: with n = 4, index -1 gives
    // -1, then 3, and index 6 gives 2.
    const int wrapped = ((index % n) + n) % n;
    if (wrapped == currentIndex_ && !forceReload) return;
    currentIndex_ = wrapped;
    ++applyCount_;
    Apply(ambiances[static_cast<std::size_t>(wrapped)]);
}

void AmbianceController::Apply(const Ambiance& a) {
    if (engine::Camera* cam = engine::Camera::main()) cam->backgroundColor = a.skyColor;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = a.fogColor;
    engine::RenderSettings::fogStartDistance = a.fogStart;
    engine::RenderSettings::fogEndDistance = a.fogEnd;
    engine::RenderSettings::ambientLight = a.ambientColor;
    if (engine::Light* light = sun.get()) {
        light->transform()->SetRotation(engine::Quat::Euler(a.lightDirection));
        light->color = a.lightColor;
        light->intensity = a.lightIntensity;
    }
    if (Pelk::Toolkit::AudioManager* audio = audioManager.get(); audio && a.music) {
        audio->CrossFadeMusic(a.music.get(), musicCrossFadeDuration);
    }
}

const Ambiance* AmbianceController::current() const {
    // The pointer goes into `ambiances`, so it does not outlive a reallocation of that vector.
    return currentIndex_ >= 0 ? &ambiances[static_cast<std::size_t>(currentIndex_)] : nullptr;
}

}  // namespace Tolvane
