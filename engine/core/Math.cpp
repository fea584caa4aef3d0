/*
 * Implements the rotation, scalar and motion helpers on top of glm, taking angles in degrees and
 * converting to radians inside. Euler and EulerAngles depend on the same rotation order, so a
 * change to one needs the matching change in the other. The stepping functions advance once per
 * call and store nothing; SmoothDamp's state lives in the caller's velocity.
 */
#include "engine/core/Math.h"

#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion Quat::Euler(float x, float y, float z) {
    // The rightmost factor of a quaternion product acts first, which gives the order z, x, y.
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

Vector3 Quat::EulerAngles(const Quaternion& q) {
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its entries.
    const glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    const float m12 = m[2][1];  // row 1, col 2
    const float sx = -m12;
    float x, y, z;
    // Beyond about 89.74° of pitch the cosine of x is too small for the atan2 calls below to
    // separate y from z.
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(Mathf::Clamp(sx, -1.f, 1.f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: x is ±90°, fold z into y.
        x = sx > 0.f ? Mathf::PI / 2.f : -Mathf::PI / 2.f;
        // At x = 90° only y - z is defined, so y = 30, z = 10 comes back as y = 20, z = 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    auto wrap = [](float rad) {
        float d = std::fmod(rad * Mathf::Rad2Deg, 360.f);
        if (d < 0.f) d += 360.f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0.
        if (d >= 360.f) d -= 360.f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return identity;
    const Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward parallel to up: pick any perpendicular right.
        r = glm::cross(std::fabs(f.x) < 0.9f ? Vec3::right : Vec3::forward, f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Quat::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = glm::normalize(from), b = glm::normalize(to);
    const float d = glm::dot(a, b);
    if (d >= 1.f - 1e-6f) return identity;
    // Opposite vectors have no unique axis and would make `s` below nearly zero, so a half turn
    // about any perpendicular is used.
    if (d <= -1.f + 1e-6f) {
        Vector3 axis = glm::cross(Vec3::right, a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3::up, a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(a, b);
    // `s` is twice the cosine of the half angle: for perpendicular vectors d = 0, s = 1.414 and w
    // = 0.707.
    const float s = std::sqrt((1.f + d) * 2.f);
    return glm::normalize(Quaternion(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value.
    const float d = std::fabs(glm::dot(a, b));
    return d >= 1.f ? 0.f : 2.f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also keeps the division below away from zero.
    if (angle <= 0.f) return to;
    return glm::slerp(from, to, std::fmin(1.f, maxDegrees / angle));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Mathf::Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, 8.f * FLT_MIN);
}

float Mathf::Repeat(float t, float length) {
    if (!(length > 0.f)) return 0.f;
    // Floor rounds down, so negatives wrap upwards: Repeat(-1, 3) = -1 + 3 = 2.
    const float r = t - std::floor(t / length) * length;
    return r >= length ? 0.f : Clamp(r, 0.f, length);
}

// PingPong(4, 3) = 3 - |4 - 3| = 2.
float Mathf::PingPong(float t, float length) { return length - std::fabs(Repeat(t, length * 2.f) - length); }

float PlanarDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDistance || len == 0.f) return target;
    return current + d / len * maxDistance;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.f)) return current;
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x), which stays between 0 and 1 for positive x.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    // Limits speed by shortening the distance the spring sees: maxSpeed 10 and smoothTime 0.5
    // allow 5 units.
    if (length > maxChange && length > 0.f) change *= maxChange / length;
    const Vector3 reached = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 out = reached + (change + temp) * decay;
    // Never past the target: stop on it.
    if (glm::dot(target - current, out - target) > 0.f) {
        // Clearing the velocity as well keeps the next call from carrying on past the target.
        out = target;
        velocity = Vec3::zero;
    }
    return out;
}

}  // namespace engine
