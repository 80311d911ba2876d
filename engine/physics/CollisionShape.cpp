/*
 * Turns a geometry's plain numbers into a Bullet shape, picking the class by the shape kind.
 * Sphere, box and capsule need only a few numbers; a mesh is copied into a triangle container that
 * the returned shape then owns, so the geometry may go away afterwards. A mesh without one whole
 * triangle gives a sphere of radius zero, as does a kind the switch does not name.
 */
#include "engine/physics/CollisionShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Keeps the triangle data alive as long as the shape that reads it.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base reads the parameter before the member takes it over; moving a unique_ptr leaves the
    // triangle data at the same address, so the base's pointer stays good.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh;
};

std::unique_ptr<btCollisionShape> MakeMesh(const VolumeGeometry& g) {
    auto mesh = std::make_unique<btTriangleMesh>();
    const auto at = [&](std::size_t k) {
        const unsigned index = g.indices[k];
        if (index >= g.vertices.size()) {
            throw std::out_of_range("mesh volume: index " + std::to_string(index) + " past its " +
                                    std::to_string(g.vertices.size()) + " vertices");
        }
        const Vec3& p = g.vertices[index];
        return btVector3(p.x, p.y, p.z);
    };
    // Only whole triples count: 7 indices give the triangles at 0 and 3, and the last index is
    // dropped.
    for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3)
        mesh->addTriangle(at(i), at(i + 1), at(i + 2));
    if (mesh->getNumTriangles() == 0) {
        // An empty mesh still needs a shape; a degenerate point touches nothing.
        return std::make_unique<btSphereShape>(0.0f);
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeCollisionShape(const VolumeGeometry& g) {
    switch (g.shape) {
        case VolumeShape::Sphere:
            return std::make_unique<btSphereShape>(g.radius);
        case VolumeShape::Box:
            return std::make_unique<btBoxShape>(btVector3(g.size.x, g.size.y, g.size.z) * 0.5f);
        case VolumeShape::Capsule:
            // Bullet wants the distance between the cap centres, not the full height: radius 0.3
            // and height 1.8 give 1.2. A height under two radii gives 0, which leaves a sphere.
            return std::make_unique<btCapsuleShape>(g.radius, std::max(0.0f, g.height - 2.0f * g.radius));
        case VolumeShape::Mesh:
            return MakeMesh(g);
    }
    return std::make_unique<btSphereShape>(0.0f);
}

}  // namespace engine
