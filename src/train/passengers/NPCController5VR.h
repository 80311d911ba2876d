#pragma once
#include "src/train/passengers/HeadMountedPassenger.h"

namespace maniobra {

// Head-mounted passengers of the goal group "goals5"; placed through PersonController5VR.
class NPCController5VR : public HeadMountedPassenger {
protected:
    NPCController5VR() : HeadMountedPassenger("goals5") {}
};

}  // namespace maniobra
