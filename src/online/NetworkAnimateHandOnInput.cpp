/*
 * Polls both actions every frame on the owning instance; other instances return before touching
 * the input or the animator.
 */
#include "src/online/NetworkAnimateHandOnInput.h"

#include "engine/core/Engine.h"

namespace maniobra {

void NetworkAnimateHandOnInput::OnFrame() {
    if (!IsOwner()) return;
    const engine::Input& input = GetEngine().GetInput();
    handAnimator->SetFloat("Trigger", pinchAnimationAction.ReadValue(input));
    handAnimator->SetFloat("Grip", gripAnimationAction.ReadValue(input));
}

}  // namespace maniobra
