#pragma once
#include "engine/scene/Scene.h"

namespace maniobra {

// The head-mounted start scene: the selection panel (one trainee, two trainees, lobby, quit), pressed with
// a hand's ray and trigger, and a lightning flash outside the window with its thunder.
void BuildLobbyScene(engine::Scene& scene);

}  // namespace maniobra
