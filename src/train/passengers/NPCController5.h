#pragma once
#include "src/train/passengers/DesktopPassenger.h"

namespace maniobra {

// Desktop passengers of the goal group "goals5"; placed through PersonController5.
class NPCController5 : public DesktopPassenger {
protected:
    NPCController5() : DesktopPassenger("goals5") {}
};

}  // namespace maniobra
