#pragma once
#include "engine/input/TrackedDevice.h"
#include "engine/xr/RigComponent.h"

namespace engine {

// Poses a hand of the rig, relative to its parent (the rig), from its controller's tracked pose each
// frame. While the controller has not been tracked the hand keeps the pose the scene gave it.
class TrackedHand : public RigComponent {
public:
    // "LeftHand" or "RightHand".
    TrackedDevice device;

    RigPhase Phase() const override { return RigPhase::Tracking; }
    void OnRigUpdate() override;
};

}  // namespace engine
