#pragma once
#include "engine/scene/Component.h"

namespace maniobra {

// Marker of a fuse-holder base of the low-voltage panel (tags "BasePF1" to "BasePF4"): whether its group
// has been switched on. Only ever goes from false to true.
class LowTension : public engine::Component {
public:
    bool power = false;

    // Every scene starts with the base switched off, whatever the scene stored.
    void OnStart() override;
};

}  // namespace maniobra
