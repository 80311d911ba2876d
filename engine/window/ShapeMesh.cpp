#include "engine/window/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kSegments = 32;  // around the y axis
constexpr int kRings = 16;     // from pole to pole

void Quad(ShapeMesh& mesh, const Vec3& normal, const Vec3& u, const Vec3& v) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const Vec3 centre = normal * 0.5f;
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        mesh.vertices.push_back({centre + (u * corner.x + v * corner.y) * 0.5f, normal});
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Rows of vertices, each below the one before, joined into a strip of quads wound counter-clockwise seen
// from outside; each row holds kSegments + 1 vertices.
void JoinRows(ShapeMesh& mesh, std::uint32_t first, int rows) {
    const std::uint32_t stride = kSegments + 1;
    for (int r = 0; r + 1 < rows; ++r) {
        for (std::uint32_t s = 0; s < kSegments; ++s) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + s;
            const std::uint32_t b = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
}

Vec3 Around(int segment) {
    const float a = 2.0f * kPi * static_cast<float>(segment) / kSegments;
    return {std::cos(a), 0.0f, std::sin(a)};
}

// A sphere of radius 0.5 cut at the equator, the halves pulled apart to `height` (>= 1) overall.
void Capsule(ShapeMesh& mesh, float height) {
    const float half = std::max(height, 1.0f) * 0.5f - 0.5f;
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    // One extra ring at the equator so that the two halves keep their own normals' rows.
    for (int r = 0; r <= kRings + 1; ++r) {
        const int ring = r <= kRings / 2 ? r : r - 1;
        const float polar = kPi * static_cast<float>(ring) / kRings;
        const float y = std::cos(polar) * 0.5f + (r <= kRings / 2 ? half : -half);
        const float radius = std::sin(polar);
        for (int s = 0; s <= kSegments; ++s) {
            const Vec3 around = Around(s);
            const Vec3 normal(around.x * radius, std::cos(polar), around.z * radius);
            mesh.vertices.push_back({Vec3(normal.x * 0.5f, y, normal.z * 0.5f), normal});
        }
    }
    JoinRows(mesh, first, kRings + 2);
}

void Cylinder(ShapeMesh& mesh) {
    const auto side = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const float y : {0.5f, -0.5f}) {
        for (int s = 0; s <= kSegments; ++s) {
            const Vec3 around = Around(s);
            mesh.vertices.push_back({Vec3(around.x * 0.5f, y, around.z * 0.5f), around});
        }
    }
    JoinRows(mesh, side, 2);
    for (const float y : {0.5f, -0.5f}) {
        const Vec3 normal(0.0f, y * 2.0f, 0.0f);
        const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({Vec3(0.0f, y, 0.0f), normal});
        for (int s = 0; s <= kSegments; ++s) {
            const Vec3 around = Around(s);
            mesh.vertices.push_back({Vec3(around.x * 0.5f, y, around.z * 0.5f), normal});
        }
        // Counter-clockwise about the cap's normal: the top one's order runs the other way round.
        const std::uint32_t ahead = y > 0.0f ? 2 : 1;
        const std::uint32_t behind = y > 0.0f ? 1 : 2;
        for (std::uint32_t s = 0; s < kSegments; ++s) {
            mesh.indices.insert(mesh.indices.end(), {centre, centre + ahead + s, centre + behind + s});
        }
    }
}

}  // namespace

ShapeMesh ShapeMesh::Build(MeshShape shape, float capsuleHeight) {
    ShapeMesh mesh;
    switch (shape) {
        case MeshShape::Box:
            for (const Vec3 n : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) {
                const Vec3 u = std::abs(n.y) > 0.5f ? kRight : kUp;
                Quad(mesh, n, u, glm::cross(n, u));
            }
            break;
        case MeshShape::Sphere:
            Capsule(mesh, 1.0f);
            break;
        case MeshShape::Capsule:
            Capsule(mesh, capsuleHeight);
            break;
        case MeshShape::Cylinder:
            Cylinder(mesh);
            break;
        case MeshShape::Plane: {
            Quad(mesh, kUp, kForward, kRight);
            for (auto& v : mesh.vertices)
                v.position.y = 0.0f;
            break;
        }
    }
    return mesh;
}

}  // namespace engine
