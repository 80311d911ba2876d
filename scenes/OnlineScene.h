#pragma once
#include "engine/scene/Scene.h"

namespace maniobra {

// "OnlineScene": the centre of the head-mounted exercise as a shared space. The trainee's rig registers
// itself for the avatar; NetworkConnect takes the scene online; every peer's avatar (a visor head and two
// hands, synchronised with owner authority) is spawned by the network manager. Carrying the door
// "PuertaOnline" into the portal leads back to "LobbyScenePostOnline".
void BuildOnlineScene(engine::Scene& scene);

// The avatar prefab: root "Avatar", head "Cabeza" with its visor, hands "ManoIzquierdaRed" and
// "ManoDerechaRed" with their animators.
engine::SceneObject& BuildAvatar(engine::Scene& scene);

}  // namespace maniobra
