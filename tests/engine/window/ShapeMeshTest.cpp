#include "engine/window/ShapeMesh.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Bounds {
    Vec3 low{1e9f};
    Vec3 high{-1e9f};
};

Bounds BoundsOf(const ShapeMesh& mesh) {
    Bounds b;
    for (const auto& v : mesh.vertices) {
        b.low = glm::min(b.low, v.position);
        b.high = glm::max(b.high, v.position);
    }
    return b;
}

TEST(ShapeMeshTest, ShapesFillTheirUnitBoundsWithOutwardNormals) {
    struct Case {
        MeshShape shape;
        float capsuleHeight;
        Vec3 extent;
    };
    const Case cases[] = {
        {MeshShape::Box, 1.0f, {1, 1, 1}},
        {MeshShape::Sphere, 1.0f, {1, 1, 1}},
        {MeshShape::Cylinder, 1.0f, {1, 1, 1}},
        {MeshShape::Plane, 1.0f, {1, 0, 1}},
        {MeshShape::Capsule, 3.0f, {1, 3, 1}},
        {MeshShape::Capsule, 0.5f, {1, 1, 1}},  // never below a sphere
    };
    for (const Case& c : cases) {
        const ShapeMesh mesh = ShapeMesh::Build(c.shape, c.capsuleHeight);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (std::uint32_t i : mesh.indices)
            ASSERT_LT(i, mesh.vertices.size());
        const Bounds b = BoundsOf(mesh);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.high[axis] - b.low[axis], c.extent[axis], 1e-4f) << static_cast<int>(c.shape);
            EXPECT_NEAR(b.high[axis] + b.low[axis], 0.0f, 1e-4f) << static_cast<int>(c.shape);
        }
        for (const auto& v : mesh.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            // Outward: a normal never points back toward the centre (plane: always up).
            if (c.shape != MeshShape::Plane && glm::length(v.position) > 1e-4f) {
                EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f) << static_cast<int>(c.shape);
            }
        }
    }
}

}  // namespace
}  // namespace engine
