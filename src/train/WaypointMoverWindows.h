#pragma once
#include "src/train/TrainMover.h"
#include "src/train/WaypointsWindows.h"

namespace maniobra {

class PlayerWindows;

// The desktop train's mover; the scene may preset `currentWaypoint`. Its ride end lets the rider walk
// again and gives the train its collider back.
class WaypointMoverWindows : public TrainMover<WaypointsWindows, PlayerWindows> {
public:
    // The train collider object, deactivated at boarding.
    engine::Ref<engine::SceneObject> colliderTren;

protected:
    void RideEnd() override;
};

}  // namespace maniobra
