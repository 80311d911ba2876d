#pragma once
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Engine;
class RigComponent;

// The head-mounted rig's update for one scene. Engine::RunFrame calls Update once per frame, after the
// start hooks and before physics: first every locomotion provider moves the rig, then the tracked devices'
// drivers pose the head and the hands, then held objects follow their hands. Within a phase components
// run in the order they were created, each through the engine's guard. Rig components register on
// creation; inactive objects and disabled components are skipped.
class RigSystem {
public:
    explicit RigSystem(Engine& engine) : engine(engine) {}
    RigSystem(const RigSystem&) = delete;
    RigSystem& operator=(const RigSystem&) = delete;

    void Add(RigComponent& component);
    void Remove(RigComponent& component);
    void Update();

private:
    Engine& engine;
    std::vector<Ref<RigComponent>> members;
};

}  // namespace engine
