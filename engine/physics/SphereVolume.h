#pragma once
#include "engine/physics/ContactVolume.h"

namespace engine {

class SphereVolume : public ContactVolume {
public:
    explicit SphereVolume(float radius = 0.5f) : radius(radius) {}
    float radius;

    VolumeShape Shape() const override { return VolumeShape::Sphere; }
    std::unique_ptr<btCollisionShape> MakeShape() const override;
};

}  // namespace engine
