#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

class DetectarClic;

// Sets the guide arrows up when the scene starts: every active object tagged "Flecha" is hidden but the
// one named "FAutomatico", the arrow over the general breaker.
class ArrowController : public engine::Component {
public:
    // The arrows found at scene start.
    std::vector<engine::Ref<engine::SceneObject>> arrows;
    std::string item;
    std::string machine;
    // The desktop exercise's controller; not read.
    engine::Ref<DetectarClic> player;
    bool completada = false;

    void OnStart() override;
    // Hides every arrow of `arrows`.
    void ResetArrows();
};

}  // namespace maniobra
