/*
 * Ties an animated property to the live object that holds it. Resolve looks the object up once and
 * saves its starting value; from then on Read and Write need just the kept target and the property
 * kind. Both cast the target without checking its type, which holds because Resolve chose the
 * target from the same property, so the two fields must not be changed apart from each other.
 * ToPropertyValue and BlendProperty touch no object: they bring samples into the four-float form
 * and mix two such values.
 */
#include "engine/animation/PropertyBinding.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The constructor takes w first while the stored vector keeps it last: (0, 0, 0, 1) becomes
// Quaternion(1, 0, 0, 0), the identity.
Quaternion AsQuaternion(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
Vector4 FromQuaternion(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Color AsColor(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
Vector4 FromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Tells Read whether the target is a GameObject or a component. A new property held by the game
// object must be listed here, or Read would fall through to its last default case and cast the
// target to CanvasGroup.
bool OnGameObject(AnimatedProperty p) {
    return p == AnimatedProperty::LocalPosition || p == AnimatedProperty::LocalRotation ||
           p == AnimatedProperty::LocalScale || p == AnimatedProperty::Active;
}

// Looks at the shared material, so that reading a colour does not ask for the renderer's own copy.
// A renderer without a material reads as white.
Color MaterialColor(const Renderer& r) {
    const Material* m = r.sharedMaterial();
    return m ? m->color : Color::White();
}

void SetMaterialColor(Renderer& r, const Color& c) {
    // An equal colour returns before material() is called, so writing an unchanged value neither
    // asks for the renderer's own material nor touches it.
    if (MaterialColor(r) == c) return;
    Material* m = r.material();
    m->color = c;
    m->Touch();
}

}  // namespace

PropertyBinding PropertyBinding::Resolve(GameObject& root, const AnimatorBinding& binding) {
    PropertyBinding b;
    b.property = binding.property;
    GameObject* go = binding.target.empty() ? &root : root.Find(binding.target);
    // A missing object, like a missing component below, leaves the target empty and the default at
    // zero. Read then returns that default and Write does nothing.
    if (!go) return b;
    switch (binding.property) {
        case AnimatedProperty::MaterialColor:
        case AnimatedProperty::MaterialAlpha: b.target.Reset(go->GetComponent<Renderer>()); break;
        case AnimatedProperty::GraphicColor:
        case AnimatedProperty::GraphicAlpha: b.target.Reset(go->GetComponent<Graphic>()); break;
        case AnimatedProperty::CanvasGroupAlpha: b.target.Reset(go->GetComponent<CanvasGroup>()); break;
        default: b.target.Reset(go); break;
    }
    // Has to follow the choice of target, since Read without one just returns defaultValue. The
    // value saved is the state before any Write through this binding.
    if (b.valid()) b.defaultValue = b.Read();
    return b;
}

Vector4 PropertyBinding::Read() const {
    Object* o = target.GetObject();
    if (!o) return defaultValue;
    if (OnGameObject(property)) {
        const auto& go = static_cast<const GameObject&>(*o);
        const Transform& t = go.transform();
        switch (property) {
            case AnimatedProperty::LocalPosition: return Vector4(t.localPosition(), 0.f);
            case AnimatedProperty::LocalRotation: return FromQuaternion(t.localRotation());
            case AnimatedProperty::LocalScale: return Vector4(t.localScale(), 0.f);
            // The flag becomes 1 or 0 in x; Write turns it back with a threshold at one half.
            default: return Vector4(go.activeSelf() ? 1.f : 0.f, 0.f, 0.f, 0.f);
        }
    }
    switch (property) {
        case AnimatedProperty::MaterialColor:
            return FromColor(MaterialColor(static_cast<const Renderer&>(*o)));
        case AnimatedProperty::MaterialAlpha:
            return Vector4(MaterialColor(static_cast<const Renderer&>(*o)).a, 0.f, 0.f, 0.f);
        case AnimatedProperty::GraphicColor: return FromColor(static_cast<const Graphic&>(*o).color);
        case AnimatedProperty::GraphicAlpha:
            return Vector4(static_cast<const Graphic&>(*o).color.a, 0.f, 0.f, 0.f);
        default: return Vector4(static_cast<const CanvasGroup&>(*o).alpha, 0.f, 0.f, 0.f);
    }
}

void PropertyBinding::Write(const Vector4& v) const {
    Object* o = target.GetObject();
    if (!o) return;
    switch (property) {
        case AnimatedProperty::LocalPosition:
            static_cast<GameObject*>(o)->transform().SetLocalPosition(Vector3(v));
            break;
        case AnimatedProperty::LocalRotation:
            // The four floats need not have unit length, and a quaternion of another length is not
            // a pure rotation.
            static_cast<GameObject*>(o)->transform().SetLocalRotation(glm::normalize(AsQuaternion(v)));
            break;
        case AnimatedProperty::LocalScale:
            static_cast<GameObject*>(o)->transform().SetLocalScale(Vector3(v));
            break;
        case AnimatedProperty::Active: {
            auto* go = static_cast<GameObject*>(o);
            const bool on = v.x >= 0.5f;
            // SetActive is called only on a real change, and not for an object already queued for
            // destruction.
            if (go->activeSelf() != on && !go->destroyQueued()) go->SetActive(on);
            break;
        }
        case AnimatedProperty::MaterialColor: SetMaterialColor(*static_cast<Renderer*>(o), AsColor(v)); break;
        case AnimatedProperty::MaterialAlpha: {
            auto& r = *static_cast<Renderer*>(o);
            // Only alpha is animated, so the current colour is read first and its r, g and b are
            // written back as they were.
            Color c = MaterialColor(r);
            c.a = v.x;
            SetMaterialColor(r, c);
            break;
        }
        case AnimatedProperty::GraphicColor: static_cast<Graphic*>(o)->color = AsColor(v); break;
        case AnimatedProperty::GraphicAlpha: static_cast<Graphic*>(o)->color.a = v.x; break;
        case AnimatedProperty::CanvasGroupAlpha: static_cast<CanvasGroup*>(o)->alpha = v.x; break;
    }
}

Vector4 ToPropertyValue(AnimatedProperty property, const Vector4& sample) {
    // Rotations are the one kind that changes form; the sample's w is dropped.
    if (property == AnimatedProperty::LocalRotation) return FromQuaternion(Quat::Euler(Vector3(sample)));
    return sample;
}

Vector4 BlendProperty(AnimatedProperty property, const Vector4& a, const Vector4& b, float t) {
    switch (property) {
        case AnimatedProperty::LocalRotation:
            return FromQuaternion(Quat::Slerp(AsQuaternion(a), AsQuaternion(b), t));
        // A flag has no value in between: t = 0.49 still gives a, t = 0.5 gives b.
        case AnimatedProperty::Active: return t < 0.5f ? a : b;
        // Linear in each component: from 2 to 6 at t = 0.25 gives 3.
        default: return a + (b - a) * t;
    }
}

}  // namespace engine
