#pragma once
#include "src/train/passengers/NPCController1.h"

namespace maniobra {

// A desktop passenger of "goals1": heads for a new goal once less than 1 unit of path remains.
class PersonController1 : public NPCController1 {
public:
    void Start() override { NPCController1::Start(); }
    void OnFrame() override { WalkOn(); }
};

}  // namespace maniobra
