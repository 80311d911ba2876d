#pragma once
#include "engine/input/InputAction.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/xr/RigComponent.h"

namespace engine {

// Walks the rig over the floor with a thumbstick: `moveY` forward and back, `moveX` sideways, along the
// heading of `head` (its forward laid flat), at `moveSpeed` scene units per second at full stick (a stick
// pushed further than 1 counts as 1). It moves its own object, the rig's root, over the frame time, so it
// stands still while time is paused. Switched off with SetEnabled(false), for example while riding.
class ContinuousMoveProvider : public RigComponent {
public:
    InputAction moveX;
    InputAction moveY;
    float moveSpeed = 1.0f;
    // The rig's camera. Needed only while the stick is pushed.
    Ref<SceneObject> head;

    RigPhase Phase() const override { return RigPhase::Locomotion; }
    void OnRigUpdate() override;
};

}  // namespace engine
