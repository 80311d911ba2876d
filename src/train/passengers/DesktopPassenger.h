#pragma once
#include <string>

#include "engine/nav/NavAgent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "src/train/passengers/NpcState.h"

namespace maniobra {

// The desktop passengers' navigation (NPCController1..NPCController5, which differ only in their goal
// group's tag). At start it finds the goal group and sends the object's agent to a random direct child of
// it, active or not, read again at every pick. A group without children is a configuration error, logged
// for that passenger.
class DesktopPassenger : public engine::Component {
public:
    using State = NpcState;
    State CharacterState = State::SafePlace;

    virtual void Start();
    void OnStart() override { Start(); }

protected:
    explicit DesktopPassenger(std::string goalTag) : goalTag(std::move(goalTag)) {}

    // A uniform child index of `goals`, from the engine's shared generator; the agent heads for that
    // child's position as it is now.
    void PickGoal();
    // The person controllers' frame: Walking, and a new goal once less than 1 unit of path remains.
    void WalkOn();

    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::SceneObject> goals;

private:
    std::string goalTag;
};

}  // namespace maniobra
