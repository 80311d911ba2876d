#pragma once
#include "engine/scene/Scene.h"

namespace maniobra {

// The desktop maneuver exercise: the transformation centre (four cabins, the transformer cell with its
// gate and voltage panel, the low-voltage panel), the tools on a bench, the trainee's walking body with
// the camera and the controller DetectarClic, and the interface (mission text, counter, phase name,
// prompt, three phase progress bars).
void BuildDesktopScene(engine::Scene& scene);

}  // namespace maniobra
