/*
 * Turns panel choices and a tagged overlap into scene loads by name or an engine quit; the portal
 * goes through the panel's own `Lobby`, so both share one destination.
 */
#include "src/menus/GUI.h"

#include "engine/core/Engine.h"
#include "engine/physics/ContactVolume.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

void GUI::UnJugador() { GetEngine().LoadScene("OfflineScene"); }

void GUI::DosJugadores() { GetEngine().LoadScene("OnlineScene"); }

void GUI::Lobby() { GetEngine().LoadScene("LobbyScene"); }

void GUI::Salir() { GetEngine().Quit(); }

void GUI::OnOverlapBegin(engine::ContactVolume& other) {
    if (other.Object().CompareTag("Player")) Lobby();
}

}  // namespace maniobra
