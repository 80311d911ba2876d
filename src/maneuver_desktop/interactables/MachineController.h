#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace maniobra {

// Marker of a machine that a ray could hit; nothing of the exercise reads it.
class MachineController : public engine::Component {
public:
    bool hitByRaycast = false;
    bool interactedWithPlayer = false;
    std::string promptMessage;

    // On load, before the scene's start hooks: not interacted with, whatever the scene stored.
    void OnCreate() override;
    // While interacted with, not hit by a ray.
    void OnFrame() override;
};

}  // namespace maniobra
