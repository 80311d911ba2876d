#pragma once
#include <memory>

#include "engine/physics/VolumeGeometry.h"

class btCollisionShape;

namespace engine {

// The physics library's shape for a volume geometry. Only the physics world's own code sees it.
std::unique_ptr<btCollisionShape> MakeCollisionShape(const VolumeGeometry& geometry);

}  // namespace engine
