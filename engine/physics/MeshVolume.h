#pragma once
#include <vector>

#include "engine/physics/ContactVolume.h"

namespace engine {

// Triangle mesh. Two mesh volumes never touch each other; a mesh meets spheres, boxes and capsules.
class MeshVolume : public ContactVolume {
public:
    struct Triangles {
        std::vector<Vec3> vertices;
        std::vector<unsigned> indices;
    };
    // The triangles of a box of the given full size.
    static Triangles Box(const Vec3& size);

    MeshVolume() = default;
    explicit MeshVolume(Triangles t) : vertices(std::move(t.vertices)), indices(std::move(t.indices)) {}

    std::vector<Vec3> vertices;
    // Three per triangle.
    std::vector<unsigned> indices;

    VolumeGeometry Geometry() const override {
        VolumeGeometry g;
        g.shape = VolumeShape::Mesh;
        g.vertices = vertices;
        g.indices = indices;
        return g;
    }
};

}  // namespace engine
