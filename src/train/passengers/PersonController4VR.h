#pragma once
#include "src/train/passengers/NPCController4VR.h"

namespace maniobra {

// A head-mounted passenger of "goals4": heads for a new goal once less than `collisionRadius` of path
// remains.
class PersonController4VR : public NPCController4VR {
public:
    // Scene units.
    float collisionRadius = 5.0f;

    void OnFrame() override { RepickBelow(collisionRadius); }
};

}  // namespace maniobra
