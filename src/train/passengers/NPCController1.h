#pragma once
#include "src/train/passengers/DesktopPassenger.h"

namespace maniobra {

// Desktop passengers of the goal group "goals1"; placed through PersonController1.
class NPCController1 : public DesktopPassenger {
protected:
    NPCController1() : DesktopPassenger("goals1") {}
};

}  // namespace maniobra
