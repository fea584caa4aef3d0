#pragma once
// The level's look: one of an authored list of ambiances (sky and fog colours, light direction and
// colour), chosen by level index modulo the list.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "toolkit/UniqueInstance.h"

namespace Tolvane {

struct Ambiance {
    std::string name;
    engine::Color skyColor = engine::Color::White();
    engine::Color fogColor = engine::Color::White();
    /// Euler angles of the sun light, degrees.
    engine::Vector3 lightDirection{50.f, -30.f, 0.f};
    engine::Color lightColor = engine::Color::White();

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("skyColor", skyColor);
        v("fogColor", fogColor);
        v("lightDirection", lightDirection);
        v("lightColor", lightColor);
    }
};

class AmbianceController : public Pelk::Toolkit::UniqueInstance<AmbianceController> {
public:
    std::vector<Ambiance> ambiances;

    template <class V>
    void Fields(V& v) {
        v("ambiances", ambiances);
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
    int currentIndex_ = -1;
    int applyCount_ = 0;
};

}  // namespace Tolvane
