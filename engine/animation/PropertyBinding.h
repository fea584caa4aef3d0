#pragma once
// One property an Animator drives on one object of its hierarchy: where it is, its value before the
// animator touched it, and how values of it are read, blended and written. Values are four floats:
// vectors in x, y, z; rotations as quaternions (x, y, z, w); colours as r, g, b, a; single values in x.
#include "engine/animation/AnimatorController.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

struct PropertyBinding {
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    /// The game object (transform and active properties) or the component (Renderer, Graphic,
    /// CanvasGroup) that holds the property; empty when the path or the component is missing.
    RefBase target;
    Vector4 defaultValue{0.f};

    /// Finds the target of `binding` below `root` and reads its current value as the default.
    static PropertyBinding Resolve(GameObject& root, const AnimatorBinding& binding);
    bool valid() const { return static_cast<bool>(target); }
    Vector4 Read() const;
    /// Writes only what changed; a material colour is written through the renderer's own material copy.
    void Write(const Vector4& value) const;
};

/// A track sample as a property value (Euler degrees become a rotation).
Vector4 ToPropertyValue(AnimatedProperty property, const Vector4& sample);
/// `a` towards `b` by `t` in [0, 1]: rotations spherically, the active flag switching at one half.
Vector4 BlendProperty(AnimatedProperty property, const Vector4& a, const Vector4& b, float t);

}  // namespace engine
