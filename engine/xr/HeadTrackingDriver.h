#pragma once
#include "engine/input/TrackedDevice.h"
#include "engine/xr/RigComponent.h"

namespace engine {

// What of the headset's pose the head-tracking driver applies.
enum class TrackingMode { RotationOnly, RotationAndPosition };

// Sits on the rig's camera and poses it, relative to its parent (the rig), from the headset's tracked
// pose each frame. With RotationOnly the camera keeps its position and only turns with the head. While the
// headset has not been tracked the camera keeps the pose the scene gave it.
class HeadTrackingDriver : public RigComponent {
public:
    TrackedDevice device{"Head"};
    TrackingMode trackingMode = TrackingMode::RotationAndPosition;

    RigPhase Phase() const override { return RigPhase::Tracking; }
    void OnRigUpdate() override;
};

}  // namespace engine
