#pragma once
#include "engine/scene/Component.h"

namespace maniobra {

// Marker of a cabin door (tag "Door"): which of its two poses the door toggle turns it to next:
// true, a yaw of -165 degrees; false, -5 degrees.
class Door : public engine::Component {
public:
    bool estado = true;

    // Every scene starts with the door's next pose the open one, whatever the scene stored.
    void OnStart() override;
};

}  // namespace maniobra
