#pragma once
#include "engine/scene/Scene.h"

namespace maniobra {

// The head-mounted maneuver exercise: a transformation centre with four switchgear cabins in a row, the
// transformer cell, the low-voltage panel, the operating lever, the guide arrows and the step sequencer.
void BuildOfflineScene(engine::Scene& scene);

}  // namespace maniobra
