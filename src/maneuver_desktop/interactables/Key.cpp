/*
 * Logs a line for the key; outside callers reach it through the public BaseInteract, because
 * Interact is protected.
 */
#include "src/maneuver_desktop/interactables/Key.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

void Key::Interact() { GetEngine().GetLog().Info(Object().Name() + " recogida"); }

}  // namespace maniobra
