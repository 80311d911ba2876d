#pragma once
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace maniobra {

// Serves a grabbable tool: bound to the release of the tool's grab, it makes the tool's body dynamic
// again, so that a tool left kinematic by a snap into a target falls once the trainee lets go.
class XRInteractionEvents : public engine::Component {
public:
    engine::Ref<engine::RigidBody> rb;

    void OnDegrab();
};

}  // namespace maniobra
