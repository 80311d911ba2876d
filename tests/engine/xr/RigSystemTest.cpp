/*
 * Checks the order of work within one frame of a tracked rig: the root walks, the devices pose
 * head and hand, physics finds the contacts, and held objects follow the hand. RigScene builds a
 * rig whose axes differ from the world's, and the fixture turns world points into device poses in
 * the rig's frame. The ContinuousMoveProvider tests build small worlds of their own, one per case,
 * and compare the distance walked, first without a body and then with a CharacterController that
 * walls can stop.
 */
#include "engine/xr/RigSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereVolume.h"
#include "engine/scene/Scene.h"
#include "engine/xr/ContinuousMoveProvider.h"
#include "engine/xr/GrabInteractor.h"
#include "engine/xr/Grabbable.h"
#include "engine/xr/HeadTrackingDriver.h"
#include "engine/xr/TrackedHand.h"
#include "support/Compare.h"

namespace engine {
namespace {

using testing_support::NearPoint;
using testing_support::TestWorld;

constexpr float kStep = TestWorld::kStep;

// Notes the frames in which its object's volume began to overlap something.
class OverlapRecorder : public Component {
public:
    // Frame numbers instead of a count let a test tell a contact in the same frame from one that
    // came a frame late.
    std::vector<std::uint64_t> frames;
    void OnOverlapBegin(ContactVolume&) override { frames.push_back(GetEngine().FrameIndex()); }
};

// A rig turned half round and moved away from the origin, a walking root, a tracked head and hand, the
// hand able to grab a floating box.
struct RigScene {
    SceneObject* root = nullptr;
    SceneObject* head = nullptr;
    SceneObject* hand = nullptr;
    SceneObject* box = nullptr;
    HeadTrackingDriver* driver = nullptr;
    ContinuousMoveProvider* walk = nullptr;
    OverlapRecorder* target = nullptr;

    void Build(Scene& s) {
        root = &s.CreateObject("Rig");
        // Away from the origin and turned round, the rig does not share the world's axes, so a
        // pose applied in the wrong frame shows up in the checks.
        root->SetPosition({5.0f, 0.0f, 2.0f});
        root->SetRotation(Euler(0.0f, 180.0f, 0.0f));
        walk = &root->AddComponent<ContinuousMoveProvider>();
        // moveSpeed is left at its default, which the walking test below expects to be 1 m/s.
        walk->moveX.name = "StickX";
        walk->moveY.name = "StickY";
        head = &s.CreateObject("Head", root);
        head->SetLocalPosition({0.0f, 1.6f, 0.0f});
        walk->head = *head;
        // The device name is left at its default too; the tests feed the headset's pose under
        // "Head".
        driver = &head->AddComponent<HeadTrackingDriver>();
        hand = &s.CreateObject("Hand", root);
        hand->SetLocalPosition({0.3f, 1.0f, 0.3f});
        hand->AddComponent<TrackedHand>().device.name = "RightHand";
        hand->AddComponent<SphereVolume>(0.05f).isTrigger = true;
        hand->AddComponent<GrabInteractor>().grabAction.name = "RightGrip";

        SceneObject& targetObject = s.CreateObject("Target");
        targetObject.SetPosition({0.0f, 10.0f, 0.0f});
        targetObject.AddComponent<BoxVolume>(Vec3(0.2f)).isTrigger = true;
        target = &targetObject.AddComponent<OverlapRecorder>();

        box = &s.CreateObject("Box");
        box->SetPosition({-3.0f, 1.0f, 0.0f});
        box->AddComponent<BoxVolume>(Vec3(0.1f));
        // Without gravity the box stays where it is, with nothing under it, until the hand takes
        // it.
        box->AddComponent<RigidBody>().useGravity = false;
        box->AddComponent<Grabbable>();
    }
};

struct RigSystemTest : ::testing::Test {
    RigScene scene;
    TestWorld world{[this](Scene& s) { scene.Build(s); }};
    Input& input = world.engine.GetInput();

    // The device pose, in the rig's frame, that puts a device at `worldPoint`.
    TrackedPose At(const Vec3& worldPoint) const {
        // For the rig at (5, 0, 2) turned by 180 degrees, the world point (0, 10, 0) lies (-5, 10,
        // -2) away and becomes the local position (5, 10, 2). The result holds while the rig
        // stands still; once it moves, the same pose means another world point.
        return {scene.root->InverseTransformPoint(worldPoint), Identity()};
    }
};

TEST_F(RigSystemTest, DevicesPoseTheRigBeforePhysicsSoContactsHappenInTheSameFrame) {
    world.Step();
    const Vec3 handRest = scene.hand->Position();
    const Vec3 headRest = scene.head->Position();
    // No device has sent a pose yet, so the tracking components must leave the transforms alone
    // and not pull them to the rig's origin.
    world.Step(3);
    // Untracked devices leave the scene's poses.
    EXPECT_EQ(scene.hand->Position(), handRest);
    EXPECT_EQ(scene.head->Position(), headRest);

    const Vec3 targetPoint = scene.target->Object().Position();
    input.SetDevicePose("RightHand", At(targetPoint));
    world.Step();
    EXPECT_TRUE(NearPoint(scene.hand->Position(), targetPoint));
    // Exactly one entry, with the number of the step just run. Had the hand been posed after
    // physics, the overlap would have begun a frame later.
    EXPECT_EQ(scene.target->frames, std::vector<std::uint64_t>{world.engine.FrameIndex()});
}

TEST_F(RigSystemTest, TheRigWalksThenTheDevicesPoseThenHeldObjectsFollowInOneFrame) {
    world.Step();
    // Kept in the rig's frame and sent once; when the rig walks, this same pose carries the hand
    // along with it.
    const TrackedPose atBox = At(scene.box->Position());
    input.SetDevicePose("RightHand", atBox);
    world.Step();
    input.SetActionValue("RightGrip", 1.0f);
    world.Step();
    ASSERT_EQ(scene.hand->GetComponent<GrabInteractor>()->Held(), scene.box->GetComponent<Grabbable>());
    // Taken once the box is held, as the distance it must keep while the rig walks.
    const Vec3 offset = scene.box->Position() - scene.hand->Position();

    // The head looks along the rig's forward, the scene's -z: walking forward goes to -z.
    input.SetActionValue("StickY", 1.0f);
    world.Step();
    // One step at 1 m/s covers kStep metres, here towards -z because the rig is turned half round.
    const Vec3 walked = Vec3(5.0f, 0.0f, 2.0f) + Vec3(0.0f, 0.0f, -kStep);
    EXPECT_TRUE(NearPoint(scene.root->Position(), walked));
    EXPECT_TRUE(NearPoint(scene.hand->Position(), scene.root->TransformPoint(atBox.position)));
    // If held objects moved before the rig walked, the box would trail the hand by that one step.
    EXPECT_TRUE(NearPoint(scene.box->Position(), scene.hand->Position() + offset));
}

TEST_F(RigSystemTest, TheHeadFollowsTheHeadsetPositionOnlyWithFullTracking) {
    world.Step();
    const Quat turned = Euler(10.0f, 30.0f, 0.0f);
    input.SetDevicePose("Head", {{0.1f, 1.7f, 0.2f}, turned});
    world.Step();
    EXPECT_EQ(scene.head->LocalPosition(), Vec3(0.1f, 1.7f, 0.2f));

    // From here on the position must stay at the last one applied, while the rotation goes on
    // following the device.
    scene.driver->trackingMode = TrackingMode::RotationOnly;
    input.SetDevicePose("Head", {{0.5f, 1.5f, -0.4f}, Euler(0.0f, -45.0f, 0.0f)});
    world.Step();
    EXPECT_EQ(scene.head->LocalPosition(), Vec3(0.1f, 1.7f, 0.2f));
    EXPECT_LT(AngleBetween(scene.head->LocalRotation(), Euler(0.0f, -45.0f, 0.0f)), 1e-3f);

    scene.driver->trackingMode = TrackingMode::RotationAndPosition;
    // No new pose is sent: the position passed over under RotationOnly is still the device's
    // current one, and it is applied as soon as the mode allows.
    world.Step();
    EXPECT_EQ(scene.head->LocalPosition(), Vec3(0.5f, 1.5f, -0.4f));
}

TEST_F(RigSystemTest, AnUnnamedDeviceIsLoggedAndTheRestOfTheRigStillRuns) {
    scene.driver->device.name.clear();
    world.Step();
    input.SetDevicePose("RightHand", At({1.0f, 1.0f, 1.0f}));
    world.Step();
    EXPECT_TRUE(NearPoint(scene.hand->Position(), {1.0f, 1.0f, 1.0f}));
    // The error comes once per step, and two steps have run.
    EXPECT_EQ(world.Log().ErrorCount(), 2u);
    EXPECT_EQ(world.Log().Lines().back().text, "Head/HeadTrackingDriver: tracked device without a name");
}

TEST(ContinuousMoveProviderTest, WalksAlongTheHeadsFlatHeadingAtItsSpeed) {
    struct Case {
        const char* name;
        Vec2 stick;
        Quat headTurn;
        float timeScale;
        bool enabled;
        Vec3 expected;  // per second
    };
    // The head is turned right a quarter (facing +x) and pitched down: the pitch does not slow the walk.
    const Quat right = Euler(30.0f, 90.0f, 0.0f);
    // Facing +x, the right-hand side is -z, so a full stick sideways goes 2 m to -z in a second at
    // 2 m/s. A stick of (1, 1) has a length of about 1.41 and is cut to 1, which leaves 2 / 1.41 =
    // 1.41 m along each axis.
    const Case cases[] = {
        {"forward", {0.0f, 1.0f}, right, 1.0f, true, {2.0f, 0.0f, 0.0f}},
        {"back, half stick", {0.0f, -0.5f}, right, 1.0f, true, {-1.0f, 0.0f, 0.0f}},
        {"sideways to the right", {1.0f, 0.0f}, right, 1.0f, true, {0.0f, 0.0f, -2.0f}},
        {"diagonal counts as a full stick",
         {1.0f, 1.0f},
         right,
         1.0f,
         true,
         Vec3(2.0f, 0.0f, -2.0f) / std::sqrt(2.0f)},
        {"looking straight down", {0.0f, 1.0f}, Euler(90.0f, 0.0f, 0.0f), 1.0f, true, Vec3(0.0f)},
        {"paused", {0.0f, 1.0f}, right, 0.0f, true, Vec3(0.0f)},
        {"switched off", {0.0f, 1.0f}, right, 1.0f, false, Vec3(0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContinuousMoveProvider* walk = nullptr;
        TestWorld world([&](Scene& s) {
            SceneObject& root = s.CreateObject("Rig");
            root.SetPosition({1.0f, 0.0f, 1.0f});
            SceneObject& head = s.CreateObject("Head", &root);
            // Pitched 90 degrees down, the head's forward has no horizontal part to walk along;
            // the case expects the rig to stand still without logging an error.
            head.SetRotation(c.headTurn);
            walk = &root.AddComponent<ContinuousMoveProvider>();
            walk->moveX.name = "X";
            walk->moveY.name = "Y";
            walk->moveSpeed = 2.0f;
            walk->head = head;
        });
        // A time scale of 0 and a disabled provider must both leave the root at (1, 0, 1), however
        // far the stick is pushed.
        world.engine.SetTimeScale(c.timeScale);
        walk->SetEnabled(c.enabled);
        world.engine.GetInput().SetActionValue("X", c.stick.x);
        world.engine.GetInput().SetActionValue("Y", c.stick.y);
        world.StepSeconds(1.0f);
        EXPECT_TRUE(NearPoint(walk->Object().Position(), Vec3(1.0f, 0.0f, 1.0f) + c.expected, 1e-3f))
            << walk->Object().Position().x << " " << walk->Object().Position().z;
        EXPECT_EQ(world.Log().ErrorCount(), 0u);
    }
}

TEST(ContinuousMoveProviderTest, WithABodyTheWalkStopsAtAWallSlidesAlongItAndPassesWhatHandsPickUp) {
    struct Case {
        const char* name;
        Vec2 stick;
        Vec3 expected;  // after 4 s from (0, 0, 0)
    };
    // The wall's face is at z 2; the body's radius 0.25 and skin 0.02 keep the root 0.27 short of it.
    constexpr float kStop = 2.0f - 0.25f - 0.02f;
    // At the default 1 m/s, 4 s of free walking are 4 m. On the slant that makes 4 / 1.41 = 2.83 m
    // along each axis: x goes its full way, while z ends at 2 - 0.25 - 0.02 = 1.73.
    const Case cases[] = {
        {"straight into the wall", {0.0f, 1.0f}, {0.0f, 0.0f, kStop}},
        {"slanting: slides along it", {1.0f, 1.0f}, {4.0f / std::sqrt(2.0f), 0.0f, kStop}},
        {"away from it", {0.0f, -1.0f}, {0.0f, 0.0f, -4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* root = nullptr;
        TestWorld world([&](Scene& s) {
            SceneObject& wall = s.CreateObject("Wall");
            wall.SetPosition({0.0f, 1.0f, 2.5f});
            wall.AddComponent<BoxVolume>(Vec3(20.0f, 2.0f, 1.0f));
            // A tool lying in the way, as on a bench at the body's height.
            SceneObject& tool = s.CreateObject("Tool");
            // The tool covers z from 0.8 to 1.2, right in the path of the straight case, which can
            // reach 1.73 only by passing through it. The wall has no Grabbable and does stop the
            // body.
            tool.SetPosition({0.0f, 1.0f, 1.0f});
            tool.AddComponent<BoxVolume>(Vec3(0.4f));
            tool.AddComponent<RigidBody>().SetKinematic(true);
            tool.AddComponent<Grabbable>();
            root = &s.CreateObject("Rig");
            // The body that meets the wall; the test above has none, and its root walks freely.
            root->AddComponent<CharacterController>(0.25f, 1.8f);
            SceneObject& head = s.CreateObject("Head", root);
            // Left unrotated, the head faces +z, so pushing the stick forward leads to the wall.
            head.SetLocalPosition({0.0f, 1.65f, 0.0f});
            // A head volume inside the body, as the wall guard's.
            head.AddComponent<SphereVolume>(0.12f).isTrigger = true;
            auto& walk = root->AddComponent<ContinuousMoveProvider>();
            walk.moveX.name = "X";
            walk.moveY.name = "Y";
            walk.head = head;
        });
        world.engine.GetInput().SetActionValue("X", c.stick.x);
        world.engine.GetInput().SetActionValue("Y", c.stick.y);
        // This world has no floor, yet the expected y is 0 in the three cases: walking must not
        // let the body sink.
        world.StepSeconds(4.0f);
        EXPECT_TRUE(NearPoint(root->Position(), c.expected, 1e-2f))
            << root->Position().x << " " << root->Position().y << " " << root->Position().z;
        EXPECT_EQ(world.Log().ErrorCount(), 0u);
    }
}

}  // namespace
}  // namespace engine
