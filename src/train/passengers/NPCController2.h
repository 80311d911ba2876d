#pragma once
#include "src/train/passengers/DesktopPassenger.h"

namespace maniobra {

// Desktop passengers of the goal group "goals2"; placed through PersonController2.
class NPCController2 : public DesktopPassenger {
protected:
    NPCController2() : DesktopPassenger("goals2") {}
};

}  // namespace maniobra
