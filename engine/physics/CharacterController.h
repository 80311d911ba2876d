#pragma once
#include "engine/math/Math.h"
#include "engine/physics/CapsuleVolume.h"

namespace engine {

// A walking body: an upright solid capsule (it is the object's contact volume) that code moves, rather
// than physics. A move sweeps the capsule through the solid volumes and slides along what it meets,
// keeping `skinWidth` away from it; triggers, the object's own volumes and volumes whose contacts with it
// are ignored (PhysicsWorld::IgnoreContacts) do not stop it. Dynamic bodies are pushed out of its way by
// the physics step like by any solid without a body.
class CharacterController : public CapsuleVolume {
public:
    explicit CharacterController(float radius = 0.3f, float height = 1.8f) : CapsuleVolume(radius, height) {
        center = {0.0f, height * 0.5f, 0.0f};
    }

    // Gap kept between the capsule and the solids it touches, scene units.
    float skinWidth = 0.02f;
    // Steepest surface, degrees from level, that counts as ground to stand on.
    float slopeLimit = 45.0f;

    // The simple move: walks by the horizontal part of `velocity` (scene units per second) over this
    // frame's time and falls under the physics world's gravity; the vertical part of `velocity` is
    // ignored. At a frame time of 0 nothing moves. True when the move ends standing on ground.
    bool SimpleMove(const Vec3& velocity);
    // Moves by `motion` at once, sliding along solids. True when it touched ground on the way.
    bool Move(const Vec3& motion);

    bool IsGrounded() const { return grounded; }
    // Speed of the current fall, scene units per second (negative while falling).
    float FallSpeed() const { return fallSpeed; }

private:
    bool grounded = false;
    float fallSpeed = 0.0f;
};

}  // namespace engine
