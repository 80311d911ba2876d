#pragma once
#include "engine/scene/Scene.h"

namespace maniobra {

// The head-mounted train ride: the trainee walks the rig with the thumbstick into the stop, rides the
// loop and is set down again. `passengers` walking figures (20 in the build list).
void BuildEscenaTrenVR(engine::Scene& scene);
void BuildEscenaTrenVR(engine::Scene& scene, int passengers);

}  // namespace maniobra
