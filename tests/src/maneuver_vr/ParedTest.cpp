/*
 * Drives a simulated headset into and out of wall volumes and checks how the head's tracking mode
 * changes. Entering a volume with the wall tag leaves only rotation tracked, and leaving one
 * brings position tracking back. Each pose is handed to the input before a step, so that the step
 * moves the head and then shows the effect of the contacts.
 */
#include "src/maneuver_vr/Pared.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "support/Compare.h"

namespace maniobra {
namespace {

using engine::Euler;
using engine::SceneObject;
using engine::TrackingMode;
using engine::Vec3;
using testing_support::SameRotation;
using testing_support::TestWorld;

// The rig at the origin; the head carries the main camera, its driver and the wall guard. Two walls tagged
// "Pared" overlap at x = 2; a volume with another tag stands at x = -2.
struct WallScene {
    SceneObject* root = nullptr;
    SceneObject* head = nullptr;
    engine::HeadTrackingDriver* driver = nullptr;

    void Build(engine::Scene& s) {
        root = &s.CreateObject("Jugador");
        head = &s.CreateObject("Cabeza", root);
        head->AddComponent<engine::Camera>();
        driver = &head->AddComponent<engine::HeadTrackingDriver>();
        head->AddComponent<engine::SphereVolume>(0.1f).isTrigger = true;
        head->AddComponent<Pared>();
        // The boxes reach from 1.8 to 2.2 on x. On z this wall spans -0.8 to 0.2 and the next -0.2
        // to 0.8, so a head at z = 0 is inside both.
        Wall(s, "ParedA", "Pared", {2.0f, 1.5f, -0.3f});
        Wall(s, "ParedB", "Pared", {2.0f, 1.5f, 0.3f});
        // The lower-case tag checks that the comparison minds the case.
        Wall(s, "Columna", "pared", {-2.0f, 1.5f, 0.0f});
    }
    static void Wall(engine::Scene& s, const char* name, const char* tag, const Vec3& at) {
        SceneObject& wall = s.CreateObject(name);
        wall.SetTag(tag);
        wall.SetPosition(at);
        wall.AddComponent<engine::BoxVolume>(Vec3(0.4f, 3.0f, 1.0f));
    }
};

// The scene comes first because the world's constructor fills it.
struct ParedTest : ::testing::Test {
    WallScene scene;
    TestWorld world{[this](engine::Scene& s) { scene.Build(s); }};

    // The headset at `position` in the rig, turned by `yaw` degrees.
    void Headset(const Vec3& position, float yaw = 0.0f) {
        world.engine.GetInput().SetDevicePose("Head", {position, Euler(0.0f, yaw, 0.0f)});
        world.Step();
    }
};

TEST_F(ParedTest, InAWallTheViewOnlyTurnsAndOnLeavingItFollowsTheHeadsetAgain) {
    Headset({0.0f, 1.6f, 0.0f});
    Headset({1.9f, 1.6f, -0.3f});
    EXPECT_EQ(scene.driver->trackingMode, TrackingMode::RotationOnly);
    Headset({2.5f, 1.6f, -0.3f}, 40.0f);
    // The headset moved on to x = 2.5, but the head keeps the position it had on entering.
    EXPECT_EQ(scene.head->LocalPosition(), Vec3(1.9f, 1.6f, -0.3f));
    EXPECT_TRUE(SameRotation(scene.head->LocalRotation(), Euler(0.0f, 40.0f, 0.0f)));

    // Walking the rig back takes the head out of the wall.
    scene.root->SetPosition({-1.0f, 0.0f, 0.0f});
    // The head is still held at local x = 1.9, so the rig's shift puts it at 0.9 in the world,
    // outside the wall.
    Headset({2.5f, 1.6f, -0.3f}, 40.0f);
    EXPECT_EQ(scene.driver->trackingMode, TrackingMode::RotationAndPosition);
    Headset({0.2f, 1.6f, 0.0f});
    EXPECT_EQ(scene.head->LocalPosition(), Vec3(0.2f, 1.6f, 0.0f));
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(ParedTest, OtherTagsLeaveTheTrackingModeAsItIs) {
    // Starting from both modes tells a mode left alone from one that was set to the same value.
    for (const TrackingMode mode : {TrackingMode::RotationAndPosition, TrackingMode::RotationOnly}) {
        scene.driver->trackingMode = mode;
        scene.head->SetLocalPosition({-1.9f, 1.6f, 0.0f});
        world.Step();
        EXPECT_EQ(scene.driver->trackingMode, mode);
        // Moves the head out again, so that leaving the volume is tested as well as entering it.
        scene.head->SetLocalPosition({0.0f, 1.6f, 0.0f});
        world.Step();
        EXPECT_EQ(scene.driver->trackingMode, mode);
    }
}

// Overlapping walls are not counted: one exit is enough to restore full tracking, even inside
// another wall.
TEST_F(ParedTest, TheFirstExitRestoresFullTrackingWhileAnotherWallStillOverlaps) {
    Headset({1.9f, 1.6f, 0.0f});
    ASSERT_EQ(scene.driver->trackingMode, TrackingMode::RotationOnly);
    // Wall A moves away; wall B still overlaps the head.
    world.Scene().Find("ParedA")->SetPosition({2.0f, 1.5f, -5.0f});
    world.Step();
    EXPECT_EQ(scene.driver->trackingMode, TrackingMode::RotationAndPosition);
    // Still within wall B, yet the head follows, because no new entry has taken place.
    Headset({1.8f, 1.6f, 0.2f});
    EXPECT_EQ(scene.head->LocalPosition(), Vec3(1.8f, 1.6f, 0.2f));
}

TEST_F(ParedTest, AMainCameraWithoutAHeadDriverIsLogged) {
    world.Scene().Destroy(*scene.driver);
    world.Step();
    // At z = -0.6 the head reaches wall A only, which gives a single entry and so a single error.
    scene.head->SetLocalPosition({1.9f, 1.6f, -0.6f});
    world.Step();
    ASSERT_EQ(world.Log().ErrorCount(), 1u);
    EXPECT_EQ(world.Log().Lines().back().text, "Cabeza/Pared: empty reference to HeadTrackingDriver");
}

}  // namespace
}  // namespace maniobra
