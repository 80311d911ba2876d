#pragma once
#include <optional>

#include "engine/physics/RayHit.h"
#include "engine/scene/Component.h"

namespace engine {

// A pointer ray of the rig, such as a hand's aim: from its object's position along its forward.
class RayInteractor : public Component {
public:
    // Scene units.
    float maxDistance = 10.0f;

    // The first contact volume the ray meets within maxDistance, as the volumes are posed now.
    std::optional<RayHit> Hit() const;
};

}  // namespace engine
