/*
 * A contact volume whose one public radius, in full and not halved, feeds both its Bullet shape
 * and its reported geometry.
 */
#pragma once
#include "engine/physics/ContactVolume.h"

namespace engine {

class SphereVolume : public ContactVolume {
public:
    explicit SphereVolume(float radius = 0.5f) : radius(radius) {}
    float radius;

    VolumeGeometry Geometry() const override {
        VolumeGeometry g;
        g.shape = VolumeShape::Sphere;
        g.radius = radius;
        return g;
    }
};

}  // namespace engine
