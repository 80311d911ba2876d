#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// The local rig, made known process-wide so that the avatar, spawned later by the network without a
// scene reference to the rig, can find it. The last rig created wins; nothing clears it.
class VRRIgReferences : public engine::Component {
public:
    // Empty until a rig has been created; its target may since have been destroyed.
    static engine::Ref<VRRIgReferences> singleton;

    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::SceneObject> head;
    engine::Ref<engine::SceneObject> leftHand;
    engine::Ref<engine::SceneObject> rightHand;

    void OnCreate() override { singleton = this; }
};

}  // namespace maniobra
