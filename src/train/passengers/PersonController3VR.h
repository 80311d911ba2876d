#pragma once
#include "src/train/passengers/NPCController3VR.h"

namespace maniobra {

// A head-mounted passenger of "goals3": heads for a new goal once less than `collisionRadius` of path
// remains.
class PersonController3VR : public NPCController3VR {
public:
    // Scene units.
    float collisionRadius = 5.0f;

    void OnFrame() override { RepickBelow(collisionRadius); }
};

}  // namespace maniobra
