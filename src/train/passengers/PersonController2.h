#pragma once
#include "src/train/passengers/NPCController2.h"

namespace maniobra {

// A desktop passenger of "goals2": heads for a new goal once less than 1 unit of path remains.
class PersonController2 : public NPCController2 {
public:
    void Start() override { NPCController2::Start(); }
    void OnFrame() override { WalkOn(); }
};

}  // namespace maniobra
