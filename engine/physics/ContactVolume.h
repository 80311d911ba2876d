#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

enum class VolumeShape { Sphere, Box, Capsule, Mesh };

// A contact volume of a scene object: a trigger (reports overlaps, never pushes) or a solid (bodies
// collide with it). One object may carry several. Posed by its object's world transform plus `center`.
// Switching it off (SetEnabled(false)) removes it from contacts and rays; its current overlaps end
// without exit events.
class ContactVolume : public Component {
public:
    bool isTrigger = false;
    // Offset from the object's origin, in the object's local frame.
    Vec3 center{0.0f};
    // False keeps the volume out of rays (it still makes contacts).
    bool hitByRays = true;

    virtual VolumeShape Shape() const = 0;
    // A new collision shape in local units (the physics world applies the object's scale).
    virtual std::unique_ptr<btCollisionShape> MakeShape() const = 0;

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
