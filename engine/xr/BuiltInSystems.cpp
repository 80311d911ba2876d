/*
 * Adds three scene systems to the engine's registry, each tied to one frame phase, so that rig and
 * navigation run on either side of physics.
 */
#include "engine/xr/BuiltInSystems.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/xr/RigSystem.h"

namespace engine {

void AddBuiltInSystems(Engine& engine) {
    SystemRegistry& registry = engine.Systems();
    registry.Add<RigSystem>({FramePhase::Rig});
    registry.Add<PhysicsSystem>({FramePhase::Physics});
    registry.Add<NavigationSystem>({FramePhase::AfterPhysics});
}

}  // namespace engine
