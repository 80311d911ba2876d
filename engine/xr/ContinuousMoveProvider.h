#pragma once
#include "engine/input/InputAction.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/xr/RigComponent.h"

namespace engine {

class CharacterController;

// Walks the rig over the floor with a thumbstick: `moveY` forward and back, `moveX` sideways, along the
// heading of `head` (its forward laid flat), at `moveSpeed` scene units per second at full stick (a stick
// pushed further than 1 counts as 1). It moves its own object, the rig's root, over the frame time, so it
// stands still while time is paused. Switched off with SetEnabled(false), for example while riding.
//
// When the root carries a CharacterController the rig walks as that body: the scene's solids stop it and
// it slides along them, level (it neither climbs nor falls). The rig's own volumes and those of what a
// hand can pick up (Grabbable, present at the start) do not stop it, so a held tool goes along.
class ContinuousMoveProvider : public RigComponent {
public:
    InputAction moveX;
    InputAction moveY;
    float moveSpeed = 1.0f;
    // The rig's camera. Needed only while the stick is pushed.
    Ref<SceneObject> head;

    RigPhase Phase() const override { return RigPhase::Locomotion; }
    void OnStart() override;
    void OnRigUpdate() override;

private:
    Ref<CharacterController> body;
};

}  // namespace engine
