#pragma once
// The level's look and music: one of an authored list of ambiances (sky and fog colours, fog distances,
// ambient light, the sun's direction, colour and intensity, a music source), chosen by level index modulo
// the list. Applying one sets the main camera's background to the sky colour, the render settings' fog
// and ambient light, turns and tints the `sun` light, and cross-fades the music to the ambiance's through
// `audioManager` over `musicCrossFadeDuration` seconds (the first music fades in; the same music plays
// on).
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "toolkit/UniqueInstance.h"
#include "toolkit/audio/AudioManager.h"

namespace Tolvane {

struct Ambiance {
    std::string name;
    engine::Color skyColor = engine::Color::White();
    engine::Color fogColor = engine::Color::White();
    /// Euler angles of the sun light, degrees.
    engine::Vector3 lightDirection{50.f, -30.f, 0.f};
    engine::Color lightColor = engine::Color::White();
    float lightIntensity = 1.f;
    engine::Color ambientColor{0.45f, 0.47f, 0.52f, 1.f};
    /// Distances from the camera where the fog starts and where it hides everything.
    float fogStart = 30.f;
    float fogEnd = 90.f;
    /// Played while the ambiance is on; none keeps the music that plays.
    engine::Ref<engine::AudioSource> music{};

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("skyColor", skyColor);
        v("fogColor", fogColor);
        v("lightDirection", lightDirection);
        v("lightColor", lightColor);
        v("lightIntensity", lightIntensity);
        v("ambientColor", ambientColor);
        v("fogStart", fogStart);
        v("fogEnd", fogEnd);
        v("music", music);
    }
};

class AmbianceController : public Pelk::Toolkit::UniqueInstance<AmbianceController> {
public:
    std::vector<Ambiance> ambiances;
    engine::Ref<engine::Light> sun;
    engine::Ref<Pelk::Toolkit::AudioManager> audioManager;
    float musicCrossFadeDuration = 1.5f;

    template <class V>
    void Fields(V& v) {
        v("ambiances", ambiances);
        v("sun", sun);
        v("audioManager", audioManager);
        v("musicCrossFadeDuration", musicCrossFadeDuration, engine::Range{0, 60});
    }

    /// Selects ambiance `index` modulo the list (negative indices wrap too); `forceReload` applies it even
    /// when it is already the current one. `onFire` picks the burning variant, which no ambiance has yet.
    void SetAmbianceIndex(int index, bool onFire, bool forceReload);
    /// The current ambiance, or null before the first selection or with an empty list.
    const Ambiance* current() const;
    int currentIndex() const { return currentIndex_; }
    /// Times an ambiance was applied (a reload counts).
    int applyCount() const { return applyCount_; }

private:
    void Apply(const Ambiance& a);

    int currentIndex_ = -1;
    int applyCount_ = 0;
};

}  // namespace Tolvane
