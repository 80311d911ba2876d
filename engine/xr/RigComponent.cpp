#include "engine/xr/RigComponent.h"

#include "engine/core/Engine.h"

namespace engine {

void RigComponent::OnCreate() { GetEngine().Rig().Add(*this); }

void RigComponent::OnDestroy() { GetEngine().Rig().Remove(*this); }

}  // namespace engine
