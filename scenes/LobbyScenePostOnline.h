#pragma once
#include "engine/scene/Scene.h"

namespace maniobra {

// The lobby after the online mode: GUI2's panel and portal, and the online door's portal (ErrorOnlineBoton),
// opened by the door "PuertaOnline" that the trainee carries into it.
void BuildLobbyScenePostOnline(engine::Scene& scene);

}  // namespace maniobra
