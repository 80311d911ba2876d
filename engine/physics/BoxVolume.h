#pragma once
#include "engine/physics/ContactVolume.h"

namespace engine {

class BoxVolume : public ContactVolume {
public:
    explicit BoxVolume(const Vec3& size = Vec3(1.0f)) : size(size) {}
    // Full edge lengths, scene units.
    Vec3 size;

    VolumeShape Shape() const override { return VolumeShape::Box; }
    std::unique_ptr<btCollisionShape> MakeShape() const override;
};

}  // namespace engine
