#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Triangles of a renderer shape in its own units, centred on the origin:
//   Box, Sphere, Cylinder: within the unit cube [-0.5, 0.5]^3 (the renderer's size scales them);
//   Capsule: diameter 1 across x and z and height `capsuleHeight` along y (caps included, at least 1);
//   Plane: the unit square in the x-z plane, facing +y.
struct ShapeMesh {
    struct Vertex {
        Vec3 position;
        Vec3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    static ShapeMesh Build(MeshShape shape, float capsuleHeight = 2.0f);
};

}  // namespace engine
