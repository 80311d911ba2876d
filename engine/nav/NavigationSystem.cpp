/*
 * Advances the scene's navigation world by the frame time and looks that world up through the
 * engine's scene systems.
 */
#include "engine/nav/NavigationSystem.h"

#include "engine/core/Engine.h"

namespace engine {

NavigationWorld& Navigation(const Engine& engine) { return engine.SceneSystem<NavigationSystem>().World(); }

NavigationSystem::NavigationSystem(Engine& owner) : engine(owner), world(owner.GetLog()) {}

void NavigationSystem::Run(FramePhase /*phase*/) { world.Update(engine.FrameTime()); }

}  // namespace engine
