#pragma once
#include "src/train/passengers/NPCController2VR.h"

namespace maniobra {

// A head-mounted passenger of "goals2": heads for a new goal once less than `collisionRadius` of path
// remains.
class PersonController2VR : public NPCController2VR {
public:
    // Scene units.
    float collisionRadius = 5.0f;

    void OnFrame() override { RepickBelow(collisionRadius); }
};

}  // namespace maniobra
