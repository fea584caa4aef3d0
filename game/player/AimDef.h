#pragma once
// How a weapon kind aims: turn speed, precision, auto-aim reach and the sweep while on target.
namespace Tolvane {

struct AimDef {
    /// Fastest turn of the aim, degrees per second.
    float aimMaxSpeed = 360.f;
    /// The weapon has a target only once it points exactly at it, and fires at the target's position.
    bool perfectTarget = false;
    /// How far from the aim centre an enemy may be to be targeted, world units.
    float aimAutoRadius = 10.f;
    /// Sweep the aim left and right while on target.
    bool aimSpread = false;
    /// Amplitude of the sweep, degrees.
    float aimSpreadAngle = 0.f;
    /// Angular frequency of the sweep, radians per second.
    float aimSpreadSpeed = 0.f;

    template <class V>
    void Fields(V& v) {
        v("aimMaxSpeed", aimMaxSpeed);
        v("perfectTarget", perfectTarget);
        v("aimAutoRadius", aimAutoRadius);
        v("aimSpread", aimSpread);
        v("aimSpreadAngle", aimSpreadAngle);
        v("aimSpreadSpeed", aimSpreadSpeed);
    }
};

}  // namespace Tolvane
