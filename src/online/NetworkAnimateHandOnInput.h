#pragma once
#include "engine/input/InputAction.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/render/Animator.h"

namespace maniobra {

// The avatar hand's pose driver: on the owner only, the controller's pinch and grip go unchanged into the
// hand animator's "Trigger" and "Grip", which the network then carries to the others.
class NetworkAnimateHandOnInput : public engine::NetworkBehaviour {
public:
    engine::InputAction pinchAnimationAction;
    engine::InputAction gripAnimationAction;
    engine::Ref<engine::Animator> handAnimator;

    void OnFrame() override;
};

}  // namespace maniobra
