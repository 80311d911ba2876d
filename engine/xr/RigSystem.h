#pragma once
#include <vector>

#include "engine/core/System.h"
#include "engine/scene/Ref.h"

namespace engine {

class Engine;
class RigComponent;

// The head-mounted rig's update for one scene, a frame system in the rig phase (after the start hooks,
// before physics): first every locomotion provider moves the rig, then the tracked devices'
// drivers pose the head and the hands, then held objects follow their hands. Within a phase components
// run in the order they were created, each through the engine's guard. Rig components register on
// creation; inactive objects and disabled components are skipped.
class RigSystem : public System {
public:
    explicit RigSystem(Engine& engine) : engine(engine) {}

    void Add(RigComponent& component);
    void Remove(RigComponent& component);
    void Update();
    void Run(FramePhase /*phase*/) override { Update(); }

private:
    Engine& engine;
    std::vector<Ref<RigComponent>> members;
};

// The loaded scene's rig system; raises MissingReference when no scene is loaded.
RigSystem& Rig(const Engine& engine);

}  // namespace engine
