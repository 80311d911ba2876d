#pragma once
#include "src/train/passengers/DesktopPassenger.h"

namespace maniobra {

// Desktop passengers of the goal group "goals4"; placed through PersonController4.
class NPCController4 : public DesktopPassenger {
protected:
    NPCController4() : DesktopPassenger("goals4") {}
};

}  // namespace maniobra
