/*
 * Filters overlaps by tag and requests the scene load before setting `online`; calling `Lobby`
 * directly loads the same scene but leaves the flag unchanged.
 */
#include "src/menus/ErrorOnlineBoton.h"

#include "engine/core/Engine.h"
#include "engine/physics/ContactVolume.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

void ErrorOnlineBoton::Lobby() { GetEngine().LoadScene("LobbyScenePostOnline"); }

void ErrorOnlineBoton::OnOverlapBegin(engine::ContactVolume& other) {
    if (!other.Object().CompareTag("PuertaOnline")) return;
    Lobby();
    online = true;
}

}  // namespace maniobra
