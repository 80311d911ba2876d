/*
 * Sends an agent from one random goal to the next; Start must have set `agent` and `goals` before
 * a goal is picked.
 */
#include "src/train/passengers/DesktopPassenger.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace maniobra {

void DesktopPassenger::Start() {
    agent = Object().GetComponent<engine::NavAgent>();
    goals = GetScene().FindWithTag(goalTag);
    PickGoal();
    CharacterState = State::Walking;
}

void DesktopPassenger::PickGoal() {
    engine::SceneObject& group = goals.Get();
    // The draw does not exclude the current goal, so the same child can come up twice in a row.
    const int index = GetEngine().GetRandom().Range(0, group.ChildCount());
    agent->SetDestination(group.Child(index).Position());
}

void DesktopPassenger::WalkOn() {
    CharacterState = State::Walking;
    if (agent->RemainingDistance() < 1.0f) PickGoal();
}

}  // namespace maniobra
