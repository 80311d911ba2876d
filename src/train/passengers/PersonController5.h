#pragma once
#include "src/train/passengers/NPCController5.h"

namespace maniobra {

// A desktop passenger of "goals5": heads for a new goal once less than 1 unit of path remains.
class PersonController5 : public NPCController5 {
public:
    void Start() override { NPCController5::Start(); }
    void OnFrame() override { WalkOn(); }
};

}  // namespace maniobra
