/*
 * Samples both input actions once per frame and hands each reading to the animator with no
 * smoothing or limiting here.
 */
#include "src/maneuver_vr/AnimateHandOnInput.h"

#include "engine/core/Engine.h"

namespace maniobra {

void AnimateHandOnInput::OnFrame() {
    const engine::Input& input = GetEngine().GetInput();
    const float pinch = pinchAnimationAction.ReadValue(input);
    handAnimator->SetFloat("Trigger", pinch);
    const float grip = gripAnimationAction.ReadValue(input);
    handAnimator->SetFloat("Grip", grip);
}

}  // namespace maniobra
