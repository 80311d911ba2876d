/*
 * Routes the portal through the same `Lobby` as the panel, so one scene name serves both; other
 * tags are ignored.
 */
#include "src/menus/GUI2.h"

#include "engine/core/Engine.h"
#include "engine/physics/ContactVolume.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

void GUI2::Lobby() { GetEngine().LoadScene("LobbyScenePostOnline"); }

void GUI2::OnOverlapBegin(engine::ContactVolume& other) {
    if (other.Object().CompareTag("Player")) Lobby();
}

}  // namespace maniobra
