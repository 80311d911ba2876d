/*
 * Enters each rig component in the RigSystem's list on creation and removes it on destruction.
 */
#include "engine/xr/RigComponent.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/xr/RigSystem.h"

namespace engine {

void RigComponent::OnCreate() { Rig(GetEngine()).Add(*this); }

void RigComponent::OnDestroy() { Rig(GetEngine()).Remove(*this); }

}  // namespace engine
