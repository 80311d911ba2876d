#pragma once
#include "engine/physics/CharacterController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// Walking of the desktop exercise, on the body with the character controller: the raw "Horizontal" and
// "Vertical" axes walk it along its right and forward directions at `movementSpeed` (not normalised: a
// diagonal is about 1.414 times as fast) by the simple move. The tools tagged "Item" when the scene starts
// are taken out of the body's way for good.
class FirstPersonController : public engine::Component {
public:
    float movementSpeed = 0.0f;
    engine::Ref<engine::CharacterController> characterController;
    // This frame's axis values.
    float horizontal = 0.0f;
    float vertical = 0.0f;
    // Nothing reads it.
    engine::Ref<engine::SceneObject> grabSpot;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace maniobra
