#pragma once
#include "src/train/passengers/NPCController3.h"

namespace maniobra {

// A desktop passenger of "goals3": heads for a new goal once less than 1 unit of path remains.
class PersonController3 : public NPCController3 {
public:
    void Start() override { NPCController3::Start(); }
    void OnFrame() override { WalkOn(); }
};

}  // namespace maniobra
