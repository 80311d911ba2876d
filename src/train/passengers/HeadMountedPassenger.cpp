/*
 * Captures a passenger's active goals once at start and then draws random destinations from that
 * fixed list.
 */
#include "src/train/passengers/HeadMountedPassenger.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace maniobra {

namespace {

void AddActiveDescendants(engine::SceneObject& object, std::vector<engine::Ref<engine::SceneObject>>& out) {
    for (engine::SceneObject* child : object.Children()) {
        // An inactive child is skipped with its whole subtree, since nothing below it is active
        // either.
        if (!child->ActiveInHierarchy()) continue;
        out.emplace_back(child);
        AddActiveDescendants(*child, out);
    }
}

}  // namespace

void HeadMountedPassenger::Start() {
    agent = Object().GetComponent<engine::NavAgent>();
    engine::SceneObject& group = GetScene().FindWithTag(goalTag).Get();
    // Cleared first, so that a second Start rebuilds the list instead of appending to it.
    goalPositions.clear();
    goalPositions.emplace_back(group);
    AddActiveDescendants(group, goalPositions);
    SetRandomDestination();
    characterState = State::Walking;
}

void HeadMountedPassenger::SetRandomDestination() {
    const int count = static_cast<int>(goalPositions.size());
    currentGoalIndex = GetEngine().GetRandom().Range(1, count);
    // With only the group captured, `count` is 1 and no index from 1 up is valid, so this stops
    // before the vector is read out of bounds.
    if (currentGoalIndex >= count) {
        throw std::out_of_range("goal " + std::to_string(currentGoalIndex) + " of \"" + goalTag +
                                "\" has no point (" + std::to_string(count - 1) + " active goals)");
    }
    agent->SetDestination(goalPositions[currentGoalIndex]->Position());
}

void HeadMountedPassenger::RepickBelow(float threshold) {
    if (agent->RemainingDistance() < threshold) SetRandomDestination();
}

}  // namespace maniobra
