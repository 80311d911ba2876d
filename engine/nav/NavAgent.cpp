/*
 * Connects an agent to the navigation reached through its engine, which answers for its path and
 * velocity. OnCreate adds the agent there and OnDestroy removes it.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

bool NavAgent::SetDestination(const Vec3& target) {
    return Navigation(GetEngine()).SetDestination(*this, target);
}
float NavAgent::RemainingDistance() const { return Navigation(GetEngine()).RemainingDistance(*this); }
// Reads the agent's own flag, with no call to the navigation.
bool NavAgent::HasDestination() const { return hasDestination; }
Vec3 NavAgent::Velocity() const { return Navigation(GetEngine()).Velocity(*this); }
void NavAgent::OnCreate() { Navigation(GetEngine()).AddAgent(*this); }
void NavAgent::OnDestroy() { Navigation(GetEngine()).RemoveAgent(*this); }

}  // namespace engine
