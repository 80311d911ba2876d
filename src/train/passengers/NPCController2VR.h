#pragma once
#include "src/train/passengers/HeadMountedPassenger.h"

namespace maniobra {

// Head-mounted passengers of the goal group "goals2"; placed through PersonController2VR.
class NPCController2VR : public HeadMountedPassenger {
protected:
    NPCController2VR() : HeadMountedPassenger("goals2") {}
};

}  // namespace maniobra
