#pragma once
#include "src/train/passengers/HeadMountedPassenger.h"

namespace maniobra {

// Head-mounted passengers of the goal group "goals4"; placed through PersonController4VR.
class NPCController4VR : public HeadMountedPassenger {
protected:
    NPCController4VR() : HeadMountedPassenger("goals4") {}
};

}  // namespace maniobra
