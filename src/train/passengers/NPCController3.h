#pragma once
#include "src/train/passengers/DesktopPassenger.h"

namespace maniobra {

// Desktop passengers of the goal group "goals3"; placed through PersonController3.
class NPCController3 : public DesktopPassenger {
protected:
    NPCController3() : DesktopPassenger("goals3") {}
};

}  // namespace maniobra
