/*
 * Registers the volume with the loaded scene's physics world on creation and unregisters it on
 * destruction.
 */
#include "engine/physics/ContactVolume.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

void ContactVolume::OnCreate() { Physics(GetEngine()).Add(*this); }

void ContactVolume::OnDestroy() { Physics(GetEngine()).Remove(*this); }

}  // namespace engine
