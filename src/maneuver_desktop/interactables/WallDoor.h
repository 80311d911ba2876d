#pragma once
#include "engine/scene/Component.h"

namespace maniobra {

// Marker of a door in a wall (tag "WallDoor"): which of its two poses the wall-door toggle turns it to
// next: true, a yaw of -90 degrees; false, 0 degrees.
class WallDoor : public engine::Component {
public:
    bool estado = true;

    // Every scene starts with the door's next pose the open one, whatever the scene stored.
    void OnStart() override;
};

}  // namespace maniobra
