#include "engine/xr/HandModel.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// In the hand's frame (+z along its pointing direction, +y up): the palm around the hand's origin, where
// its contact volume is; fingers from the knuckles, curling down toward the palm.
constexpr Vec3 kPalmSize{0.075f, 0.022f, 0.085f};
constexpr float kPalmTilt = -30.0f;
constexpr float kKnuckleZ = 0.04f;
constexpr Vec3 kFingerSize{0.015f, 0.015f, 0.065f};
constexpr float kFingerCurl = 95.0f;  // degrees at a full grip
constexpr Vec3 kThumbSize{0.017f, 0.017f, 0.055f};
constexpr float kThumbOpen = 40.0f;   // degrees out from the index, open
constexpr float kThumbClose = 10.0f;  // pinched

}  // namespace

void HandModel::OnCreate() {
    static const MaterialRef skin = MakeMaterial("StandInHand", {0.86f, 0.68f, 0.56f, 1.0f});
    SceneObject& hand = Object();
    Scene& scene = hand.GetScene();
    // The model replaces whatever look the scene gave the hand.
    for (Renderer* look : hand.GetComponents<Renderer>())
        look->SetEnabled(false);
    SceneObject& palm = scene.CreateObject(hand.Name() + "Palma", &hand);
    // Wrist low, fingers up a little, so that the back of the hand faces the eyes.
    palm.SetLocalRotation(Euler(kPalmTilt, 0.0f, 0.0f));
    palm.AddComponent<Renderer>(MeshShape::Box, kPalmSize, skin);
    // The thumb is on the inner side: the left of the right hand.
    const float inner = side == Side::Right ? -1.0f : 1.0f;
    for (int i = 0; i < 4; ++i) {
        const float across = inner * (0.027f - 0.018f * static_cast<float>(i));
        SceneObject& finger = scene.CreateObject(hand.Name() + "Dedo" + std::to_string(i + 1), &palm);
        finger.SetLocalPosition({across, 0.0f, kKnuckleZ});
        finger.AddComponent<Renderer>(MeshShape::Box, kFingerSize, skin).offset = {0.0f, 0.0f,
                                                                                   kFingerSize.z * 0.5f};
        fingers[static_cast<std::size_t>(i)] = finger;
    }
    SceneObject& thumbObject = scene.CreateObject(hand.Name() + "Pulgar", &palm);
    thumbObject.SetLocalPosition({inner * kPalmSize.x * 0.5f, -0.004f, -0.01f});
    thumbObject.AddComponent<Renderer>(MeshShape::Box, kThumbSize, skin).offset = {0.0f, 0.0f,
                                                                                   kThumbSize.z * 0.5f};
    thumb = thumbObject;
}

void HandModel::OnFrame() {
    const Input& input = GetEngine().GetInput();
    const std::string name = side == Side::Left ? "Left" : "Right";
    const float grip = input.ActionValue(name + "Grip") > 0.5f ? 1.0f : 0.0f;
    const float pinch = input.ActionValue(name + "Pinch") > 0.5f ? 1.0f : 0.0f;
    // The index closes with the trigger (or the grip), the others with the grip.
    for (std::size_t i = 0; i < fingers.size(); ++i) {
        const float curl = i == 0 ? std::max(grip, pinch * 0.6f) : grip;
        if (fingers[i].Live()) fingers[i]->SetLocalRotation(Euler(curl * kFingerCurl, 0.0f, 0.0f));
    }
    const float inner = side == Side::Right ? -1.0f : 1.0f;
    const float thumbTurn = pinch > 0.0f ? kThumbClose : kThumbOpen * (1.0f - 0.5f * grip);
    if (thumb.Live()) thumb->SetLocalRotation(Euler(grip * 30.0f, inner * thumbTurn, 0.0f));
}

}  // namespace engine
