/*
 * Writes one log line naming the object that begins to overlap the tool, and changes no state.
 */
#include "src/maneuver_desktop/interactables/ItemController.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

void ItemController::OnOverlapBegin(engine::ContactVolume& other) {
    GetEngine().GetLog().Info("TOCANDO " + other.Object().Name());
}

}  // namespace maniobra
