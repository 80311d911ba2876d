/*
 * Builds, takes apart and blends rotations with glm. EulerRadians composes the turns and
 * EulerAngles reads them back from matrix entries, so a change of order in one must be made in the
 * other. Slerp, LookRotation and MoveTowards give nearly degenerate input a branch of its own, to
 * keep near-zero lengths and sines out of divisions.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod keeps the sign, so -90 has become 270 by now. A tiny negative angle rounds to exactly
    // 360 in the addition, and this brings it back to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Quat EulerRadians(float x, float y, float z) {
    const Quat qx = glm::angleAxis(x, kRight);
    const Quat qy = glm::angleAxis(y, kUp);
    const Quat qz = glm::angleAxis(z, kForward);
    return glm::normalize(qy * qx * qz);
}

Quat Euler(float x, float y, float z) {
    const float k = kPi / 180.0f;
    return EulerRadians(x * k, y * k, z * k);
}

Vec3 EulerAngles(const Quat& q) {
    // R = Ry * Rx * Rz; m[col][row] in glm.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the entry slightly past 1, where asin would give NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);  // -R(1,2)
    const float x = std::asin(sx);
    float y;
    float z;
    // Within about 0.26 degrees of straight up or down, cos(x) nearly vanishes and with it both
    // arguments of these atan2 calls.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);  // R(0,2), R(2,2)
        z = std::atan2(m[0][1], m[1][1]);  // R(1,0), R(1,1)
    } else {
        // Gimbal lock: fold the turn about z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    const float k = 180.0f / kPi;
    // asin keeps x within 90 degrees of level, so the triple may differ from the one put in:
    // Euler(120, 0, 0) comes back as about (60, 180, 180), the same rotation.
    return {Wrap360(x * k), Wrap360(y * k), Wrap360(z * k)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kPi / 180.0f, glm::normalize(axis));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quat b = to;
    float cosTheta = glm::dot(from, b);
    // q and -q are the same rotation; a negative dot product means that -b is the nearer of the
    // two.
    if (cosTheta < 0.0f) {
        b = -b;
        cosTheta = -cosTheta;
    }
    // Below about 1.8 degrees of arc between the quaternions, sin(theta) is too small a divisor,
    // and a normalized linear blend is nearly the same.
    if (cosTheta > 0.9995f) {
        return glm::normalize(Quat(glm::mix(from.w, b.w, t), glm::mix(from.x, b.x, t),
                                   glm::mix(from.y, b.y, t), glm::mix(from.z, b.z, t)));
    }
    const float theta = std::acos(cosTheta);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return glm::normalize(from * wa + b * wb);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return Identity();
    const Vec3 z = glm::normalize(forward);
    // The order matters: up (+y) cross forward (+z) gives right (+x), and swapped it would mirror
    // the axis.
    Vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // Forward parallel to up: pick any right vector.
        x = glm::cross(std::abs(z.y) < 0.9f ? kUp : kRight, z);
    }
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float AngleBetween(const Quat& a, const Quat& b) {
    // abs treats q and -q as equal, and min keeps rounding from taking acos out of its domain. The
    // dot product is the cosine of half the angle: 0.7071 gives 45, doubled to 90 degrees.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * 180.0f / kPi;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    // Returning the target itself ends the movement exactly there, and keeps a zero length out of
    // the division below.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

}  // namespace engine
