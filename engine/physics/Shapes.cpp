// Collision shapes of the contact volume kinds.
#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/BoxVolume.h"
#include "engine/physics/CapsuleVolume.h"
#include "engine/physics/MeshVolume.h"
#include "engine/physics/SphereVolume.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereVolume::MakeShape() const {
    return std::make_unique<btSphereShape>(radius);
}

std::unique_ptr<btCollisionShape> BoxVolume::MakeShape() const {
    // Bullet's box takes half extents, so a size of (2, 1, 4) is passed as (1, 0.5, 2).
    auto shape = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
    return shape;
}

std::unique_ptr<btCollisionShape> CapsuleVolume::MakeShape() const {
    // Bullet measures a capsule between its cap centres: height 2 with radius 0.5 gives 1. A
    // height under two radii clamps to 0, which leaves a sphere.
    const float cylinder = std::max(0.0f, height - 2.0f * radius);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

namespace {

// Keeps the triangle data alive as long as the shape that reads it.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is initialized before the member, so it takes the raw pointer before the move
    // empties the parameter.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh;
};

}  // namespace

std::unique_ptr<btCollisionShape> MeshVolume::MakeShape() const {
    auto mesh = std::make_unique<btTriangleMesh>();
    // One or two indices left over at the end are dropped; an index past the vertices makes at()
    // throw.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto v = [&](std::size_t k) {
            const Vec3& p = vertices.at(indices[k]);
            return btVector3(p.x, p.y, p.z);
        };
        mesh->addTriangle(v(i), v(i + 1), v(i + 2));
    }
    if (mesh->getNumTriangles() == 0) {
        // An empty mesh still needs a shape; a degenerate point touches nothing.
        return std::make_unique<btSphereShape>(0.0f);
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

MeshVolume::Triangles MeshVolume::Box(const Vec3& size) {
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> v;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign of x, y and z: corner 5 is (+x, -y, +z).
        v.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    }
    // Two triangles a face, wound counterclockwise seen from outside, so with a positive size
    // their normals point outward: 0, 2, 1 faces -z.
    std::vector<unsigned> idx = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return {std::move(v), std::move(idx)};
}

}  // namespace engine
