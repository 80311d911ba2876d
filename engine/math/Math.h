#pragma once
// Vectors, rotations and their conventions.
//
// Axes: x right, y up, z forward. A positive turn about y turns right (+z toward +x); a positive turn
// about x tilts the forward direction down. Euler triples (x, y, z) mean qY(y) * qX(x) * qZ(z): z first,
// then x, then y, all about the fixed axes.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

constexpr float kPi = 3.14159265358979323846f;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

inline Quat Identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Euler angles in degrees.
Quat Euler(float x, float y, float z);
inline Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// The same composition for the places that take the triple as radians.
Quat EulerRadians(float x, float y, float z);

// Euler angles in degrees in [0, 360) of a rotation, the inverse of Euler().
Vec3 EulerAngles(const Quat& rotation);

// Rotation of `degrees` about `axis` (any length but zero).
Quat AngleAxis(float degrees, const Vec3& axis);

// Spherical interpolation; t is clamped to [0, 1]. Takes the shorter arc.
Quat Slerp(const Quat& from, const Quat& to, float t);

// Rotation that maps +z onto `forward` and keeps +y as close to `up` as it can.
// A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);

// Angle between two rotations in degrees, in [0, 180].
float AngleBetween(const Quat& a, const Quat& b);

// Moves `current` toward `target` by at most `maxDelta`.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

}  // namespace engine
