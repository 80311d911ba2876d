#pragma once
#include "engine/physics/ContactVolume.h"

namespace engine {

// Upright capsule along the local y axis.
class CapsuleVolume : public ContactVolume {
public:
    CapsuleVolume(float radius = 0.5f, float height = 2.0f) : radius(radius), height(height) {}
    float radius;
    // Total height, caps included.
    float height;

    VolumeGeometry Geometry() const override {
        VolumeGeometry g;
        g.shape = VolumeShape::Capsule;
        g.radius = radius;
        g.height = height;
        return g;
    }
};

}  // namespace engine
