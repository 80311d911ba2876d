#pragma once
#include "engine/scene/Scene.h"

namespace maniobra {

// The desktop train ride: the trainee walks on the platform into the stop, rides the loop and is set down
// again; Escape pauses. `passengers` walking figures (20 in the build list).
void BuildEscenaTrenWindows(engine::Scene& scene);
void BuildEscenaTrenWindows(engine::Scene& scene, int passengers);

}  // namespace maniobra
