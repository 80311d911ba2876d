#pragma once
#include "src/train/passengers/NPCController4.h"

namespace maniobra {

// A desktop passenger of "goals4": heads for a new goal once less than 1 unit of path remains.
class PersonController4 : public NPCController4 {
public:
    void Start() override { NPCController4::Start(); }
    void OnFrame() override { WalkOn(); }
};

}  // namespace maniobra
