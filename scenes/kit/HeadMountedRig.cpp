#include "scenes/kit/HeadMountedRig.h"

#include <string>
#include <tuple>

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

}  // namespace

HeadMountedRig AddHeadMountedRig(const SceneBuilder& b, const Palette& palette, const Vec3& position,
                                 const Vec3& lookAt) {
    HeadMountedRig rig;
    SceneObject& root = b.Part("Jugador", nullptr, position);
    root.SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    rig.root = &root;

    SceneObject& head = b.Part("CamaraPrincipal", &root, kEyes);
    head.LookAt(lookAt);
    head.AddComponent<engine::Camera>();
    head.AddComponent<engine::HeadTrackingDriver>();
    SceneBuilder::Trigger<engine::SphereVolume>(head, kHeadRadius).hitByRays = false;
    head.AddComponent<Pared>();
    rig.head = &head;

    auto& walk = root.AddComponent<engine::ContinuousMoveProvider>();
    walk.moveX.name = "LeftThumbstickX";
    walk.moveY.name = "LeftThumbstickY";
    walk.head = head;

    const std::array<std::tuple<const char*, const char*, Vec3>, 2> sides{
        {{"ManoIzquierda", "Left", kLeftHandRest}, {"ManoDerecha", "Right", kRightHandRest}}};
    std::array<engine::RayInteractor*, 2> rays{};
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const auto& [name, side, rest] = sides[i];
        const std::string s = side;
        SceneObject& hand = b.Part(name, &root, rest);
        hand.AddComponent<engine::TrackedHand>().device.name = s + "Hand";
        SceneBuilder::Look(hand, MeshShape::Sphere, Vec3(2.0f * kHandRadius), palette.hand);
        // Rays start inside the hand: it must not stop them.
        SceneBuilder::Trigger<engine::SphereVolume>(hand, kHandRadius).hitByRays = false;
        auto& pose = hand.AddComponent<AnimateHandOnInput>();
        pose.pinchAnimationAction.name = s + "Pinch";
        pose.gripAnimationAction.name = s + "Grip";
        pose.handAnimator = hand.AddComponent<engine::Animator>();
        hand.AddComponent<engine::GrabInteractor>().grabAction.name = s + "Grip";
        rays[i] = &hand.AddComponent<engine::RayInteractor>();
        rig.hands[i] = &hand;
    }
    auto& teleport = root.AddComponent<ActivateTeleportationRay>();
    teleport.leftRay = *rays[0];
    teleport.rightRay = *rays[1];
    return rig;
}

}  // namespace maniobra::kit
