#pragma once
#include <vector>

#include "engine/net/NetworkBehaviour.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// The networked avatar: on its owner it follows the local rig every frame (root, head, left hand, right
// hand, each position then rotation, in world space) and hides the listed meshes of itself when it
// spawns; the others see it through its synchronised transforms.
class NetworkPlayer : public engine::NetworkBehaviour {
public:
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::SceneObject> head;
    engine::Ref<engine::SceneObject> rightHand;
    engine::Ref<engine::SceneObject> leftHand;
    std::vector<engine::Ref<engine::Renderer>> meshToDisable;

    void OnFrame() override;
    void OnNetworkSpawn() override;
};

}  // namespace maniobra
