/*
 * Casts anew through the physics on each call to Hit, so callers should keep the result they need.
 */
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"
#include "engine/xr/RayInteractor.h"

#include "engine/core/Engine.h"

namespace engine {

std::optional<RayHit> RayInteractor::Hit() const {
    const SceneObject& o = Object();
    return Physics(GetEngine()).Raycast(o.Position(), o.Forward(), maxDistance);
}

}  // namespace engine
