#include "engine/nav/NavigationSystem.h"

#include "engine/core/Engine.h"

namespace engine {

NavigationSystem::NavigationSystem(Engine& owner) : engine(owner), world(owner.GetLog()) {}

void NavigationSystem::Run(FramePhase /*phase*/) { world.Update(engine.FrameTime()); }

}  // namespace engine
