#pragma once
#include <string>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "src/train/passengers/NpcState.h"

namespace maniobra {

// The head-mounted passengers' navigation (NPCController1VR..NPCController5VR, which differ only in their
// goal group's tag). At start it captures the goal set once: the group object at index 0, then every
// descendant of it, at any depth, active at that moment; then it sends the object's agent to a random
// goal other than the group itself. An index past the set (a group without active descendants) is a
// configuration error, logged for that passenger, like a missing reference.
class HeadMountedPassenger : public engine::Component {
public:
    using State = NpcState;
    State CharacterState() const { return characterState; }

    void OnStart() override { Start(); }

protected:
    explicit HeadMountedPassenger(std::string goalTag) : goalTag(std::move(goalTag)) {}

    virtual void Start();
    // A uniform index from 1 up to the set's length, drawn from the engine's shared generator; the agent
    // heads for that goal's position as it is now.
    void SetRandomDestination();
    // The person controllers' frame: a new goal once less than `threshold` of path remains (strictly).
    void RepickBelow(float threshold);

    engine::Ref<engine::NavAgent> agent;
    std::vector<engine::Ref<engine::SceneObject>> goalPositions;
    int currentGoalIndex = 0;
    State characterState = State::SafePlace;

private:
    std::string goalTag;
};

}  // namespace maniobra
