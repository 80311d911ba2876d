#include "src/online/NetworkPlayer.h"

#include "src/online/VRRIgReferences.h"

namespace maniobra {

namespace {
void Follow(engine::SceneObject& part, const engine::SceneObject& rigPart) {
    part.SetPosition(rigPart.Position());
    part.SetRotation(rigPart.Rotation());
}
}  // namespace

void NetworkPlayer::OnFrame() {
    if (!IsOwner()) return;
    // A destroyed rig is never read: while none is alive the avatar stays where it is.
    if (!VRRIgReferences::singleton) return;
    Follow(*root, *VRRIgReferences::singleton->root);
    Follow(*head, *VRRIgReferences::singleton->head);
    Follow(*leftHand, *VRRIgReferences::singleton->leftHand);
    Follow(*rightHand, *VRRIgReferences::singleton->rightHand);
}

void NetworkPlayer::OnNetworkSpawn() {
    NetworkBehaviour::OnNetworkSpawn();
    if (!IsOwner()) return;
    for (const engine::Ref<engine::Renderer>& mesh : meshToDisable)
        mesh->SetEnabled(false);
}

}  // namespace maniobra
