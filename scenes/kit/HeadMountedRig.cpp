#include "scenes/kit/HeadMountedRig.h"

#include <string>
#include <tuple>

#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/xr/ContinuousMoveProvider.h"
#include "engine/xr/GrabInteractor.h"
#include "engine/xr/HeadTrackingDriver.h"
#include "engine/xr/RayInteractor.h"
#include "engine/xr/TrackedHand.h"
#include "src/maneuver_vr/ActivateTeleportationRay.h"
#include "src/maneuver_vr/AnimateHandOnInput.h"
#include "src/maneuver_vr/Pared.h"

namespace maniobra::kit {

namespace {

using engine::MeshShape;
using engine::SceneObject;
using engine::Vec3;

// Hands and head are placed as the devices are tracked, in the rig's frame; these are their poses until
// then.
constexpr Vec3 kEyes{0.0f, 1.65f, 0.0f};
constexpr Vec3 kLeftHandRest{-0.25f, 1.0f, 0.35f};
constexpr Vec3 kRightHandRest{0.25f, 1.0f, 0.35f};
constexpr float kHandRadius = 0.04f;
constexpr float kHeadRadius = 0.12f;
// The trainee's body, which walls and cabins stop; leaning past it is the wall guard's. It starts at the
// knees, so the trainee stands over the low tool bench to take the tools from it.
constexpr float kBodyRadius = 0.25f;
constexpr float kKneeHeight = 0.3f;
constexpr float kBodyHeight = 1.8f - kKneeHeight;

// The rig's root at `position`, facing the scene's -z, and its head with the main camera and the head
// tracking, looking at `lookAt` until the headset is tracked.
HeadMountedRig AddTrackedRoot(const SceneBuilder& b, std::string rootName, std::string headName,
                              const Vec3& position, const Vec3& lookAt) {
    HeadMountedRig rig;
    SceneObject& root = b.Part(std::move(rootName), nullptr, position);
    root.SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    rig.root = &root;
    SceneObject& head = b.Part(std::move(headName), &root, kEyes);
    head.LookAt(lookAt);
    head.AddComponent<engine::Camera>();
    head.AddComponent<engine::HeadTrackingDriver>();
    rig.head = &head;
    return rig;
}

// A hand posed by its controller ("Left" or "Right"), drawn as a ball, aiming a ray.
SceneObject& AddTrackedHand(const SceneBuilder& b, const Palette& palette, SceneObject& root,
                            std::string name, const std::string& side, const Vec3& rest) {
    SceneObject& hand = b.Part(std::move(name), &root, rest);
    hand.AddComponent<engine::TrackedHand>().device.name = side + "Hand";
    SceneBuilder::Look(hand, MeshShape::Sphere, Vec3(2.0f * kHandRadius), palette.hand);
    hand.AddComponent<engine::RayInteractor>();
    return hand;
}

}  // namespace

HeadMountedRig AddHeadMountedRig(const SceneBuilder& b, const Palette& palette, const Vec3& position,
                                 const Vec3& lookAt) {
    HeadMountedRig rig = AddTrackedRoot(b, "Jugador", "CamaraPrincipal", position, lookAt);
    SceneObject& root = *rig.root;
    SceneObject& head = *rig.head;
    SceneBuilder::Trigger<engine::SphereVolume>(head, kHeadRadius).hitByRays = false;
    head.AddComponent<Pared>();

    // Rays from the hands start inside the body: it must not stop them.
    auto& body = root.AddComponent<engine::CharacterController>(kBodyRadius, kBodyHeight);
    body.center.y += kKneeHeight;
    body.hitByRays = false;
    auto& walk = root.AddComponent<engine::ContinuousMoveProvider>();
    walk.moveX.name = "LeftThumbstickX";
    walk.moveY.name = "LeftThumbstickY";
    walk.head = head;

    const std::array<std::tuple<const char*, const char*, Vec3>, 2> sides{
        {{"ManoIzquierda", "Left", kLeftHandRest}, {"ManoDerecha", "Right", kRightHandRest}}};
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const auto& [name, side, rest] = sides[i];
        const std::string s = side;
        SceneObject& hand = AddTrackedHand(b, palette, root, name, s, rest);
        // Rays start inside the hand: it must not stop them.
        SceneBuilder::Trigger<engine::SphereVolume>(hand, kHandRadius).hitByRays = false;
        auto& pose = hand.AddComponent<AnimateHandOnInput>();
        pose.pinchAnimationAction.name = s + "Pinch";
        pose.gripAnimationAction.name = s + "Grip";
        pose.handAnimator = hand.AddComponent<engine::Animator>();
        hand.AddComponent<engine::GrabInteractor>().grabAction.name = s + "Grip";
        rig.hands[i] = &hand;
    }
    auto& teleport = root.AddComponent<ActivateTeleportationRay>();
    teleport.leftRay = rig.hands[0]->GetComponent<engine::RayInteractor>();
    teleport.rightRay = rig.hands[1]->GetComponent<engine::RayInteractor>();
    return rig;
}

HeadMountedRig AddMenuRig(const SceneBuilder& b, const Palette& palette, const Vec3& position,
                          const Vec3& lookAt) {
    HeadMountedRig rig = AddTrackedRoot(b, "RigMenu", "Menu Camera", position, lookAt);
    rig.hands[0] = &AddTrackedHand(b, palette, *rig.root, "ManoMenuIzquierda", "Left", kLeftHandRest);
    rig.hands[1] = &AddTrackedHand(b, palette, *rig.root, "ManoMenuDerecha", "Right", kRightHandRest);
    return rig;
}

}  // namespace maniobra::kit
