#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// The transformer's voltage indicator, on the voltage panel (tag "Machine"): whether voltage is present,
// shown by the lights of the panel's direct children when asked.
class LightTensionController : public engine::Component {
public:
    // Cleared by the desktop controller at the earthing step before the absence-of-voltage check.
    bool voltage = true;
    // The panel's direct children, in child order, as they were when the scene started.
    std::vector<engine::SceneObject*> luces;

    void OnStart() override;
    // Colours every child's light green while `voltage` is true and red once it is false; a child without
    // a light is skipped. Walks `luces` by the panel's current number of children.
    void CheckVoltageLEDs();
};

}  // namespace maniobra
