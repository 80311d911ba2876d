#include "scenes/OnlineScene.h"

#include <array>
#include <string>

#include "engine/net/NetworkPrefab.h"
#include "engine/net/RelayTransport.h"
#include "engine/net/StartSpots.h"
#include "engine/net/TakeStartSpot.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/xr/Grabbable.h"
#include "scenes/kit/Centre.h"
#include "scenes/kit/CentreLayout.h"
#include "scenes/kit/HeadMountedRig.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/Room.h"
#include "scenes/kit/SceneBuilder.h"
#include "src/menus/ErrorOnlineBoton.h"
#include "src/online/NetwokAnimatorClient.h"
#include "src/online/NetworkAnimateHandOnInput.h"
#include "src/online/NetworkConnect.h"
#include "src/online/NetworkPlayer.h"
#include "src/online/NetworkTransformClient.h"
#include "src/online/VRRIgReferences.h"

namespace maniobra {

namespace {

using engine::MeshShape;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;
using kit::SceneBuilder;

// The head-mounted room closes just behind the rig (see kit::RoomOptions).
constexpr float kFrontWallZ = 3.45f;
// The trainees start round the middle of the floor before the cabins, facing it: the host on the side of
// the front wall (facing the switchgear), the next across from it, then left and right. Each spot is a
// yaw in degrees (0 faces +z) and the way from the middle to it.
constexpr Vec3 kMeetingPoint{4.2f, 0.0f, 1.6f};
constexpr float kSpotDistance = 0.8f;
constexpr std::array<float, 4> kSpotYaws{180.0f, 0.0f, 90.0f, 270.0f};
constexpr Vec3 kRigPosition{kMeetingPoint.x, 0.0f, kMeetingPoint.z + kSpotDistance};  // the host's spot
// The way back: the door on the floor left of the trainee, the portal right of it.
constexpr Vec3 kDoorPosition{3.4f, 0.4f, 2.2f};
constexpr Vec3 kDoorSize{0.3f, 0.5f, 0.04f};
constexpr Vec3 kPortalPosition{5.2f, 1.0f, 2.2f};
constexpr Vec3 kPortalSize{0.6f, 1.6f, 0.3f};

}  // namespace

SceneObject& BuildAvatar(Scene& scene) {
    const kit::Palette palette = kit::MakePalette();
    const SceneBuilder b{scene};
    SceneObject& root = b.Part("Avatar", nullptr, Vec3(0.0f));
    root.AddComponent<NetworkTransformClient>();
    root.AddComponent<engine::TakeStartSpot>();
    auto& player = root.AddComponent<NetworkPlayer>();
    player.root = root;

    // The head: a helmet with a dark visor on its front (+z), so the others see where the trainee looks.
    SceneObject& head = b.Part("Cabeza", &root, Vec3(0.0f, 1.65f, 0.0f));
    head.AddComponent<NetworkTransformClient>();
    player.head = head;
    player.meshToDisable.push_back(SceneBuilder::Look(head, MeshShape::Sphere, Vec3(0.22f), palette.cabinet));
    player.meshToDisable.push_back(
        SceneBuilder::Look(head, MeshShape::Box, {0.18f, 0.07f, 0.04f}, palette.lock, {0.0f, 0.02f, 0.1f}));

    const std::array<std::pair<const char*, const char*>, 2> sides{
        {{"ManoIzquierdaRed", "Left"}, {"ManoDerechaRed", "Right"}}};
    for (const auto& [name, side] : sides) {
        const std::string s = side;
        SceneObject& hand = b.Part(name, &root, Vec3(0.0f, 1.0f, 0.35f));
        hand.AddComponent<NetworkTransformClient>();
        auto& animator = hand.AddComponent<engine::Animator>();
        auto& networkAnimator = hand.AddComponent<NetwokAnimatorClient>();
        networkAnimator.animator = animator;
        networkAnimator.parameters = {"Trigger", "Grip"};
        auto& pose = hand.AddComponent<NetworkAnimateHandOnInput>();
        pose.pinchAnimationAction.name = s + "Pinch";
        pose.gripAnimationAction.name = s + "Grip";
        pose.handAnimator = animator;
        player.meshToDisable.push_back(
            SceneBuilder::Look(hand, MeshShape::Sphere, Vec3(0.08f), palette.hand));
        (s == "Left" ? player.leftHand : player.rightHand) = hand;
    }
    return root;
}

void BuildOnlineScene(Scene& scene) {
    const kit::Palette palette = kit::MakePalette();
    const SceneBuilder b{scene};
    kit::AddRoom(b, palette, {kFrontWallZ});
    kit::AddCentre(b, palette, {kit::CabinDoors::PerMechanism, kit::VoltageCheckAt::Cabin4});

    const kit::HeadMountedRig rig =
        kit::AddHeadMountedRig(b, palette, kRigPosition, {kRigPosition.x, 1.2f, kit::layout::kFrontZ});
    auto& references = rig.root->AddComponent<VRRIgReferences>();
    references.root = *rig.root;
    references.head = *rig.head;
    references.leftHand = *rig.hands[0];
    references.rightHand = *rig.hands[1];

    SceneObject& network = b.Part("NetworkManager", nullptr, Vec3(0.0f));
    auto& transport = network.AddComponent<engine::RelayTransport>();
    auto& prefab = network.AddComponent<engine::NetworkPrefab>();
    prefab.name = "Avatar";
    prefab.build = BuildAvatar;
    network.AddComponent<NetworkConnect>().transport = transport;
    auto& spots = network.AddComponent<engine::StartSpots>();
    spots.rig = *rig.root;
    for (std::size_t i = 0; i < kSpotYaws.size(); ++i) {
        const engine::Quat facing = engine::Euler(0.0f, kSpotYaws[i], 0.0f);
        // The spot lies behind the trainee who stands on it facing the middle.
        SceneObject& spot = b.Part("PuntoDeInicio" + std::to_string(i + 1), nullptr,
                                   kMeetingPoint - facing * Vec3(0.0f, 0.0f, kSpotDistance));
        spot.SetRotation(facing);
        spots.spots.push_back(spot);
    }

    SceneObject& door = b.Part("PuertaOnline", nullptr, kDoorPosition, "PuertaOnline");
    SceneBuilder::Solid(door, kDoorSize);
    SceneBuilder::Look(door, MeshShape::Box, kDoorSize, palette.door);
    door.AddComponent<engine::RigidBody>().mass = 1.0f;
    door.AddComponent<engine::Grabbable>();

    SceneObject& portal = b.Part("PortalLobby", nullptr, kPortalPosition);
    SceneBuilder::BoxTrigger(portal, kPortalSize);
    SceneBuilder::Look(portal, MeshShape::Box, kPortalSize, palette.highlight);
    portal.AddComponent<ErrorOnlineBoton>();
}

}  // namespace maniobra
