/*
 * Builds the corners and triangles of a box centred on the origin.
 */
#include "engine/physics/MeshVolume.h"

namespace engine {

MeshVolume::Triangles MeshVolume::Box(const Vec3& size) {
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> v;
    // Bits 0, 1 and 2 pick the sign on x, y and z: corner 5 is (+x, -y, +z). The index table
    // relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        v.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    }
    std::vector<unsigned> idx = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return {std::move(v), std::move(idx)};
}

}  // namespace engine
