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

// The view leaves out the faces turned away from the eye by their winding: every triangle of every shape
// must wind counter-clockwise about the outward normals of its corners.
TEST(ShapeMeshTest, EveryTriangleWindsCounterClockwiseSeenFromOutside) {
    for (const MeshShape shape :
         {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Plane, MeshShape::Capsule}) {
        const ShapeMesh mesh = ShapeMesh::Build(shape, 3.0f);
        int wrong = 0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const ShapeMesh::Vertex& a = mesh.vertices[mesh.indices[i]];
            const ShapeMesh::Vertex& b = mesh.vertices[mesh.indices[i + 1]];
            const ShapeMesh::Vertex& c = mesh.vertices[mesh.indices[i + 2]];
            const Vec3 turn = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(turn) < 1e-7f) continue;  // a sliver at a pole covers no pixel
            if (glm::dot(turn, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "shape " << static_cast<int>(shape);
    }
}

}  // namespace
}  // namespace engine
