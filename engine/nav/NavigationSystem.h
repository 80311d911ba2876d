#pragma once
#include "engine/core/System.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

class Engine;

// The navigation of one scene as a frame system: the mesh is built once the scene's creation hooks have
// run, and at its phase (after physics, before the per-frame hooks) the agents walk over the frame time.
class NavigationSystem : public System {
public:
    explicit NavigationSystem(Engine& engine);

    NavigationWorld& World() { return world; }
    void OnSceneLoaded() override { world.Build(); }
    void Run(FramePhase phase) override;

private:
    Engine& engine;
    NavigationWorld world;
};

// The loaded scene's navigation world; raises MissingReference when no scene is loaded.
NavigationWorld& Navigation(const Engine& engine);

}  // namespace engine
