/*
 * Describes a box-shaped contact volume, a unit cube by default; Geometry() reports the current
 * `size`, so later changes show in the next call.
 */
#pragma once
#include "engine/physics/ContactVolume.h"

namespace engine {

class BoxVolume : public ContactVolume {
public:
    explicit BoxVolume(const Vec3& size = Vec3(1.0f)) : size(size) {}
    // Full edge lengths, scene units.
    Vec3 size;

    VolumeGeometry Geometry() const override {
        VolumeGeometry g;
        g.shape = VolumeShape::Box;
        g.size = size;
        return g;
    }
};

}  // namespace engine
