#pragma once
#include "src/train/passengers/NPCController5VR.h"

namespace maniobra {

// A head-mounted passenger of "goals5": heads for a new goal once less than `collisionRadius` of path
// remains.
class PersonController5VR : public NPCController5VR {
public:
    // Scene units.
    float collisionRadius = 5.0f;

    void OnFrame() override { RepickBelow(collisionRadius); }
};

}  // namespace maniobra
