#pragma once
#include "engine/input/InputAction.h"
#include "engine/render/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace maniobra {

// The hand-pose driver: every frame it copies how far the controller's pinch and grip are pressed into the
// hand model's animator floats "Trigger" and "Grip", unchanged, so the hand closes with the controller.
class AnimateHandOnInput : public engine::Component {
public:
    engine::InputAction pinchAnimationAction;
    engine::InputAction gripAnimationAction;
    engine::Ref<engine::Animator> handAnimator;

    void OnFrame() override;
};

}  // namespace maniobra
