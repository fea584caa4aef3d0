#pragma once
// Vector and rotation types (glm) with the conventions the game expects: y up, z forward, x right,
// angles in degrees, Euler angles applied z, then x, then y.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

namespace Vec3 {
inline constexpr Vector3 zero{0.f, 0.f, 0.f};
inline constexpr Vector3 one{1.f, 1.f, 1.f};
inline constexpr Vector3 up{0.f, 1.f, 0.f};
inline constexpr Vector3 forward{0.f, 0.f, 1.f};
inline constexpr Vector3 right{1.f, 0.f, 0.f};
}  // namespace Vec3

namespace Quat {
inline const Quaternion identity{1.f, 0.f, 0.f, 0.f};
/// Rotation of `z` degrees about z, then `x` about x, then `y` about y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
/// Euler angles (degrees, each in [0, 360)) that Euler() turns back into `q`.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible; identity for a zero
/// forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
/// Rotation turning `from` onto `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Turns `from` towards `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
/// Angle between two rotations, in degrees.
float Angle(const Quaternion& a, const Quaternion& b);
}  // namespace Quat

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta);
/// Whether two floats are equal but for rounding: closer than a millionth of the larger magnitude (or
/// eight times the smallest normal float near zero).
bool Approximately(float a, float b);
/// `t` wrapped into [0, length) (negative values too); 0 when length is not positive.
float Repeat(float t, float length);
/// `t` bouncing between 0 and `length`: 0 -> length -> 0 with period 2 x length.
float PingPong(float t, float length);
}  // namespace Mathf

/// Distance on the x–z plane (y ignored).
float PlanarDistance(const Vector3& a, const Vector3& b);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
/// The critically damped spring of the usual smooth-damp: moves `current` towards `target` so that it
/// arrives in about `smoothTime` seconds (at least 0.0001) without overshooting, at most `maxSpeed` units
/// per second; `velocity` is the spring's state, kept by the caller between calls. A frame time of 0 or
/// less changes nothing.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

}  // namespace engine
