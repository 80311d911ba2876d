#pragma once
#include "src/train/passengers/NPCController1VR.h"

namespace maniobra {

// A head-mounted passenger of "goals1": heads for a new goal once less than `collisionRadius` of path
// remains.
class PersonController1VR : public NPCController1VR {
public:
    // Scene units.
    float collisionRadius = 5.0f;

    void OnFrame() override { RepickBelow(collisionRadius); }
};

}  // namespace maniobra
