/*
 * Steps small physics scenes and checks where things end up: a character that falls, walks, slides
 * along a wall or passes through it, pairs of volumes that ignore each other, and sweeps of a
 * volume through the world. CharacterFixture builds a floor, a wall and a body for each test; the
 * test sets the Walker's velocity, which reaches the controller every frame, and steps the world.
 * The walking tests first run one second so that the body has landed before its start is taken.
 */
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereVolume.h"
#include "support/ContactLog.h"
#include "support/Floor.h"

namespace engine {
namespace {

using testing_support::ContactLog;
using testing_support::TestWorld;

// Walks the controller with a fixed velocity every frame.
class Walker : public Component {
public:
    Vec3 velocity{0.0f};
    // Looks the controller up on its own object, so both components have to sit on the same one.
    // The velocity holds until a test changes it.
    void OnFrame() override { Object().GetComponent<CharacterController>()->SimpleMove(velocity); }
};

struct CharacterFixture : ::testing::Test {
    // These pointers stand before the world, whose setup function fills them in. Declared after
    // it, their nullptr initialisers would run later and wipe them.
    SceneObject* body = nullptr;
    CharacterController* controller = nullptr;
    Walker* walker = nullptr;
    SceneObject* wall = nullptr;
    TestWorld world{[this](Scene& s) {
        testing_support::AddFloor(s, 40.0f);
        wall = &s.CreateObject("Wall");
        wall->SetPosition({0, 1, 5});
        wall->AddComponent<BoxVolume>(Vec3(40, 2, 0.2f));
        body = &s.CreateObject("Body");
        body->SetPosition({0, 0.5f, 0});
        controller = &body->AddComponent<CharacterController>(0.3f, 1.8f);
        walker = &body->AddComponent<Walker>();
    }};
};

TEST_F(CharacterFixture, FallsUnderGravityAndStandsOnTheFloor) {
    world.StepSeconds(1.0f);
    EXPECT_TRUE(controller->IsGrounded());
    // The body's position is at its foot, and it comes to rest one skin width above the floor at y
    // = 0.
    EXPECT_NEAR(body->Position().y, controller->skinWidth, 0.01f);
    EXPECT_FLOAT_EQ(controller->FallSpeed(), 0.0f);
}

TEST_F(CharacterFixture, WalksAtItsHorizontalSpeedAndIgnoresTheVerticalPart) {
    world.StepSeconds(1.0f);
    const Vec3 start = body->Position();
    walker->velocity = {2.0f, 5.0f, 0.0f};
    // 60 steps make one second, so a speed of 2 gives a distance of 2; the upward 5 must leave no
    // trace.
    world.Step(60);
    EXPECT_NEAR(body->Position().x - start.x, 2.0f, 1e-3f);
    EXPECT_NEAR(body->Position().y, start.y, 1e-3f);
    EXPECT_NEAR(body->Position().z, start.z, 1e-3f);
}

TEST_F(CharacterFixture, StopsAtAWallAndSlidesAlongIt) {
    world.StepSeconds(1.0f);
    walker->velocity = {1.0f, 0.0f, 3.0f};  // toward the wall at z = 5 (face at 4.9) and to the right
    // Three seconds at speed 3 would cover 9 along z, far past the wall, while the sideways speed
    // of 1 gives the 3 expected in x.
    world.StepSeconds(3.0f);
    const Vec3 p = body->Position();
    EXPECT_NEAR(p.z, 4.9f - 0.3f - controller->skinWidth, 0.01f);
    EXPECT_NEAR(p.x, 3.0f, 0.05f);  // the sideways part goes on along the wall
}

TEST_F(CharacterFixture, PassesThroughTriggersAndIgnoredVolumes) {
    world.StepSeconds(1.0f);
    SceneObject& zone = world.Scene().CreateObject("Zone");
    zone.SetPosition({0, 1, 2});
    zone.AddComponent<BoxVolume>(Vec3(4, 2, 0.2f)).isTrigger = true;
    // Only the wall needs this; the zone is a trigger and lets the body through as it is.
    Physics(world.engine).IgnoreContacts(*controller, *wall->GetComponent<ContactVolume>());
    walker->velocity = {0.0f, 0.0f, 4.0f};
    world.StepSeconds(2.0f);
    // Unhindered, it covers 4 * 2 = 8, so anything past 7 lies beyond both the zone at 2 and the
    // wall at 5.
    EXPECT_GT(body->Position().z, 7.0f);
}

TEST_F(CharacterFixture, DoesNotMoveWhileTheClockIsPaused) {
    world.StepSeconds(1.0f);
    const Vec3 start = body->Position();
    walker->velocity = {3.0f, 0.0f, 0.0f};
    world.engine.SetTimeScale(0.0f);
    world.Step(30);
    // Compared exactly: with the clock at zero not even a small drift is allowed.
    EXPECT_EQ(body->Position(), start);
}

TEST(IgnoreContactsTest, IgnoredVolumesMakeNoEventsAndDoNotPushEachOther) {
    SceneObject* tool = nullptr;
    ContactLog* log = nullptr;
    SceneObject* block = nullptr;
    TestWorld world([&](Scene& s) {
        testing_support::AddFloor(s, 20.0f);
        block = &s.CreateObject("Block");
        block->SetPosition({0, 1, 0});
        block->AddComponent<BoxVolume>(Vec3(1, 0.2f, 1));
        tool = &s.CreateObject("Tool");
        tool->SetPosition({0, 2, 0});
        tool->AddComponent<BoxVolume>(Vec3(0.2f));
        tool->AddComponent<RigidBody>();
        log = &tool->AddComponent<ContactLog>();
    });
    PhysicsWorld& physics = Physics(world.engine);
    auto& toolVolume = *tool->GetComponent<ContactVolume>();
    auto& blockVolume = *block->GetComponent<ContactVolume>();
    physics.IgnoreContacts(toolVolume, blockVolume);
    // Asked in the opposite order to the call above: the pair has no direction.
    EXPECT_TRUE(physics.ContactsIgnored(blockVolume, toolVolume));
    world.StepSeconds(2.0f);
    // It fell through the block onto the floor.
    EXPECT_NEAR(tool->Position().y, 0.1f, 0.03f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"hit Floor"}));
}

TEST(IgnoreContactsTest, IgnoringAPairThatTouchesEndsItWithoutAnExit) {
    SceneObject* ball = nullptr;
    ContactLog* log = nullptr;
    TestWorld world([&](Scene& s) {
        // Zone and ball both start at the origin, so they overlap from the first step.
        s.CreateObject("Zone").AddComponent<BoxVolume>(Vec3(1)).isTrigger = true;
        ball = &s.CreateObject("Ball");
        ball->AddComponent<SphereVolume>(0.2f);
        log = &ball->AddComponent<ContactLog>();
    });
    world.Step();
    ASSERT_EQ(log->events, (std::vector<std::string>{"enter Zone"}));
    Physics(world.engine).IgnoreContacts(*ball->GetComponent<ContactVolume>(),
                                          *world.Scene().Find("Zone")->GetComponent<ContactVolume>());
    // One step with the pair ignored, then the ball leaves and comes back: neither an exit nor a
    // second enter may be logged.
    world.Step();
    ball->SetPosition({3, 0, 0});
    world.Step();
    ball->SetPosition({0, 0, 0});
    world.Step();
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter Zone"}));
}

TEST(SweepTest, StopsAtTheFirstSolidAndNotAtSurfacesItLeaves) {
    SphereVolume* ball = nullptr;
    TestWorld world([&](Scene& s) {
        testing_support::AddFloor(s, 20.0f);
        SceneObject& post = s.CreateObject("Post");
        post.SetPosition({3, 1, 0});
        post.AddComponent<BoxVolume>(Vec3(1, 2, 1));
        SceneObject& mover = s.CreateObject("Ball");
        mover.SetPosition({0, 0.5f, 0});
        ball = &mover.AddComponent<SphereVolume>(0.5f);
    });
    world.Step();
    const PhysicsWorld& physics = Physics(world.engine);
    // The vector is the whole move. The post's near face is at 3 - 0.5 = 2.5 and the ball reaches
    // 0.5 ahead of its centre, which leaves 2 to travel.
    const auto hit = physics.Sweep(*ball, {5, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Post");
    EXPECT_NEAR(hit->distance, 2.0f, 0.02f);
    // The normal points out of the face that was hit, against the move.
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    // Resting on the floor, a move sideways or up is free; a move down is not.
    EXPECT_FALSE(physics.Sweep(*ball, {0, 0, 2}));
    EXPECT_FALSE(physics.Sweep(*ball, {0, 2, 0}));
    EXPECT_TRUE(physics.Sweep(*ball, {0, -1, 0}));
}

}  // namespace
}  // namespace engine
