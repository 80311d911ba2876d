#pragma once
#include "src/train/passengers/HeadMountedPassenger.h"

namespace maniobra {

// Head-mounted passengers of the goal group "goals1"; placed through PersonController1VR.
class NPCController1VR : public HeadMountedPassenger {
protected:
    NPCController1VR() : HeadMountedPassenger("goals1") {}
};

}  // namespace maniobra
