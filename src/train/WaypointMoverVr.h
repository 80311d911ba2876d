#pragma once
#include "engine/xr/ContinuousMoveProvider.h"
#include "src/train/TrainMover.h"
#include "src/train/WaypointsVR.h"

namespace maniobra {

class PlayerVR;

// The head-mounted train's mover. Its ride end lets the rig walk again before the train goes back.
class WaypointMoverVr : public TrainMover<WaypointsVR, PlayerVR> {
public:
    // The rig's walking, enabled again at the ride end.
    engine::Ref<engine::ContinuousMoveProvider> locomotionProvider;

protected:
    void RideEnd() override;
};

}  // namespace maniobra
