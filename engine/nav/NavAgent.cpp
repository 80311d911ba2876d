#include "engine/nav/NavAgent.h"

#include "engine/core/Engine.h"

namespace engine {

bool NavAgent::SetDestination(const Vec3& target) {
    return GetEngine().Navigation().SetDestination(*this, target);
}
float NavAgent::RemainingDistance() const { return GetEngine().Navigation().RemainingDistance(*this); }
bool NavAgent::HasDestination() const { return hasDestination; }
Vec3 NavAgent::Velocity() const { return GetEngine().Navigation().Velocity(*this); }
void NavAgent::OnCreate() { GetEngine().Navigation().AddAgent(*this); }
void NavAgent::OnDestroy() { GetEngine().Navigation().RemoveAgent(*this); }

}  // namespace engine
