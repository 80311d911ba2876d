#pragma once
#include "engine/math/Math.h"
#include "engine/physics/VolumeGeometry.h"
#include "engine/scene/Component.h"

namespace engine {

// A contact volume of a scene object: a trigger (reports overlaps, never pushes) or a solid (bodies
// collide with it). One object may carry several. Posed by its object's world transform plus `center`.
// Switching it off (SetEnabled(false)) removes it from contacts and rays; its current overlaps end
// without exit events.
class ContactVolume : public Component {
public:
    // Set while building; a later change takes effect when the volume is switched off and on again.
    bool isTrigger = false;
    // Offset from the object's origin, in the object's local frame.
    Vec3 center{0.0f};
    // False keeps the volume out of rays (it still makes contacts).
    bool hitByRays = true;

    // The shape in plain numbers; the physics world reads it once, when the volume registers.
    virtual VolumeGeometry Geometry() const = 0;
    VolumeShape Shape() const { return Geometry().shape; }

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
