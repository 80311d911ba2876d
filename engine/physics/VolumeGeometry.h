#pragma once
#include <span>

#include "engine/math/Math.h"

namespace engine {

enum class VolumeShape { Sphere, Box, Capsule, Mesh };

// The shape of a contact volume in the volume's own units (the physics world applies its object's
// scale). Only the fields of `shape` are read; a mesh's spans point into the volume and stay valid while
// the volume lives and its triangles do not change.
struct VolumeGeometry {
    VolumeShape shape = VolumeShape::Sphere;
    // Sphere and capsule radius.
    float radius = 0.0f;
    // Capsule: total height along y, caps included.
    float height = 0.0f;
    // Box: full edge lengths.
    Vec3 size{0.0f};
    // Mesh: vertices and three indices per triangle.
    std::span<const Vec3> vertices;
    std::span<const unsigned> indices;
};

}  // namespace engine
