#pragma once
#include "src/train/passengers/HeadMountedPassenger.h"

namespace maniobra {

// Head-mounted passengers of the goal group "goals3"; placed through PersonController3VR.
class NPCController3VR : public HeadMountedPassenger {
protected:
    NPCController3VR() : HeadMountedPassenger("goals3") {}
};

}  // namespace maniobra
