#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy API.
//
// World values (parent transform * translation * rotation * scale) are cached: a change of the local
// values, or a move to another parent, marks the transform and its whole subtree stale, and a read
// recomputes only what is stale, from the parent's cached values. Marking stops at a transform that is
// already stale, since everything below it is too. A new local position of a transform whose world
// values are fresh updates its world position at once instead (same products in the same order as a
// recompute, so the same bits): bodies written back each step stay fresh. The world matrix and its
// inverse are cached separately (the inverse only when asked for). `rotation()` composes the rotations only
// and `lossyScale()` the scales only, as before caching.
//
// Components that mirror their transform into a system (physics colliders and bodies) watch it: while a
// transform has watchers, each time its world values go stale its world's TransformWatcher is told, once,
// until the world values are read again (a move that keeps them fresh is told each time); a report the
// watcher did not take (a change it made itself) is made again at the next change.
#include <cstddef>
#include <string_view>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;
    /// Same local values; world values are computed afresh wherever the copy goes.
    Transform(const Transform& other);

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        if (worldDirty_) {
            Changed();
        } else {
            Moved();
        }
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        Changed();
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Changed();
    }
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }

    Vector3 position() const {
        EnsureWorld();
        return Vector3(localToWorld_[3]);
    }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const {
        EnsureWorld();
        return rotation_;
    }
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
    /// Product of the local scales up the chain (rotation ignored).
    Vector3 lossyScale() const {
        EnsureWorld();
        return lossyScale_;
    }

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    /// Turns the object so that its forward is `f`.
    void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f, Vec3::up)); }

    Vector3 TransformPoint(const Vector3& local) const {
        EnsureWorld();
        return Vector3(localToWorld_ * glm::vec4(local, 1.f));
    }
    /// A zero scale on an axis maps that axis to 0 instead of dividing by it.
    Vector3 InverseTransformPoint(const Vector3& world) const {
        EnsureInverse();
        return Vector3(worldToLocal_ * glm::vec4(world, 1.f));
    }
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
    /// Like TransformPoint without the translation (scale applies).
    Vector3 TransformVector(const Vector3& local) const {
        EnsureWorld();
        return Vector3(localToWorld_ * glm::vec4(local, 0.f));
    }
    glm::mat4 localToWorldMatrix() const {
        EnsureWorld();
        return localToWorld_;
    }
    /// Inverse of localToWorldMatrix (with zero scales mapped to 0).
    glm::mat4 worldToLocalMatrix() const {
        EnsureInverse();
        return worldToLocal_;
    }

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up) {
        LookAt(target.position(), worldUp);
    }
    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);

    Transform* parent() const;
    /// Moves the object under `parent` (a root when null). With `worldPositionStays` the world position,
    /// rotation and scale are kept, otherwise the local values. Moving between worlds, or a world object
    /// under a detached one, is refused with an error; moving an object that is being destroyed, or under
    /// one, is refused with a warning.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform* GetChild(std::size_t index) const;
    /// Descendant by path of names separated by '/', or null.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform& ancestor) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// Watchers are components on this transform's object (see the note above); adding one twice or
    /// removing one that is not watching does nothing.
    void AddWatcher(Component& c);
    void RemoveWatcher(Component& c);
    Component* firstWatcher() const { return watchers_; }
    static Component* NextWatcher(const Component& c) { return c.nextWatcher_; }
    /// Marks the world values of this transform and its subtree stale (the hierarchy above changed).
    void MarkWorldChanged() { Changed(); }

private:
    void Changed() {
        if (!worldDirty_) {
            Invalidate();
        } else if (watchers_ && !reported_) {
            Report();
        }
    }
    void Invalidate();
    void Moved();
    void MarkChildren();
    void Report();
    void EnsureWorld() const {
        if (worldDirty_) ComputeWorld();
    }
    void EnsureInverse() const {
        if (inverseDirty_) ComputeInverse();
    }
    void ComputeWorld() const;
    void ComputeInverse() const;

    Vector3 localPosition_{0.f};
    Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale_{1.f};
    mutable glm::mat4 localToWorld_{1.f};
    mutable glm::mat4 worldToLocal_{1.f};
    mutable Quaternion rotation_{1.f, 0.f, 0.f, 0.f};
    mutable Vector3 lossyScale_{1.f};
    // Stale world values; a stale transform's subtree is stale too. The inverse is fresh only while the
    // world values are.
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    // Every child is stale: set when the children were marked, cleared when one computes its world values
    // (a new child arrives stale). A moving body whose parts nobody reads touches no parts.
    mutable bool childrenStale_ = false;
    // The current staleness was reported and taken by the world's watcher.
    bool reported_ = false;
    Component* watchers_ = nullptr;
};

}  // namespace engine
