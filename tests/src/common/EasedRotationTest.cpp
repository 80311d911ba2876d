#include "src/common/EasedRotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "support/Compare.h"

namespace maniobra {
namespace {

using engine::Euler;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using testing_support::SameRotation;
using testing_support::TestWorld;

// Owns the routines under test.
class Turner : public engine::Component {};

const Quat kStart = Euler(0.0f, 30.0f, 0.0f);
const Quat kTarget = Euler(0.0f, 0.0f, 90.0f);
const Quat kParentTurn = Euler(20.0f, 70.0f, 0.0f);

// Degrees; coarse near zero, for the course of a turn.
float Angle(const Quat& a, const Quat& b) { return engine::AngleBetween(a, b); }

struct EasedRotationTest : ::testing::Test {
    Turner* turner = nullptr;
    SceneObject* item = nullptr;
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    TestWorld world{[this](engine::Scene& s) {
        turner = &s.CreateObject("Host").AddComponent<Turner>();
        item = &s.CreateObject("Item");
        item->SetRotation(kStart);
        parent = &s.CreateObject("Parent");
        parent->SetPosition({3.0f, 0.0f, 0.0f});
        parent->SetRotation(kParentTurn);
        child = &s.CreateObject("Child", parent);
    }};

    void Start(SceneObject* object, const Quat& target, RotationWrite mode) {
        turner->StartRoutine(EasedRotation(engine::Ref<SceneObject>(object), target, mode));
    }
    std::size_t Running() { return world.engine.Routines().RunningCount(*turner); }
};

TEST_F(EasedRotationTest, FirstStepRunsInsideTheStartCallWithFactorZero) {
    world.Step();
    Start(item, kTarget, RotationWrite::World);
    EXPECT_TRUE(SameRotation(item->Rotation(), kStart));
    EXPECT_EQ(Running(), 1u);
    world.Step();
    // The second step closes 1/600 of the way: moving, but barely.
    EXPECT_GT(Angle(item->Rotation(), kStart), 0.08f);
    EXPECT_LT(Angle(item->Rotation(), kStart), 0.3f);
}

TEST_F(EasedRotationTest, PausedFromTheFirstStepTheObjectStaysAndTheTurnNeverEnds) {
    world.Step();
    world.engine.SetTimeScale(0.0f);
    world.Step();
    Start(item, kTarget, RotationWrite::World);
    world.Step(1200);
    EXPECT_TRUE(SameRotation(item->Rotation(), kStart));
    EXPECT_EQ(Running(), 1u);
}

TEST_F(EasedRotationTest, PausedMidwayItKeepsClosingTheSameFractionWithoutEnding) {
    world.Step();
    Start(item, kTarget, RotationWrite::World);
    world.Step(30);
    world.engine.SetTimeScale(0.0f);
    const float a0 = Angle(item->Rotation(), kTarget);
    world.Step();
    const float a1 = Angle(item->Rotation(), kTarget);
    world.Step();
    const float a2 = Angle(item->Rotation(), kTarget);
    ASSERT_LT(a1, a0);
    EXPECT_NEAR(a2 / a1, a1 / a0, 1e-3f);
    // Twenty seconds of frames with no game time: still turning, never finished.
    world.Step(1200);
    EXPECT_EQ(Running(), 1u);
    world.engine.SetTimeScale(1.0f);
    world.StepSeconds(10.0f);
    EXPECT_EQ(Running(), 0u);
    EXPECT_TRUE(SameRotation(item->Rotation(), kTarget));
}

TEST_F(EasedRotationTest, TheStepAfterTenSecondsOfFrameTimeWritesTheTargetExactly) {
    struct Case {
        float startFrame;  // frame time seen by the first step
        float longFrame;   // the frame after
        int stepsToEnd;    // frames after the start until the exact write
    };
    const Case cases[] = {
        {10.0f, 1.0f / 60.0f, 1},  // the first step already added 10 s
        {25.0f, 1.0f / 60.0f, 1},
        {1.0f / 60.0f, 10.0f, 2},  // the second step still interpolates, the third ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startFrame);
        item->SetRotation(kStart);
        world.Step(1, c.startFrame);
        Start(item, kTarget, RotationWrite::World);
        world.Step(1, c.longFrame);
        if (c.stepsToEnd == 2) {
            EXPECT_EQ(Running(), 1u);
            EXPECT_GT(Angle(item->Rotation(), kTarget), 1.0f);
            world.Step();
        }
        EXPECT_EQ(Running(), 0u);
        EXPECT_TRUE(SameRotation(item->Rotation(), kTarget));
    }
}

TEST_F(EasedRotationTest, ElapsedTimeOfExactlyTenSecondsIsNotYetTheEnd) {
    // Local mode under a rotated parent: an in-between write at factor 1 would leave the world rotation at
    // parent * target, the final write puts it at the target.
    world.Step(1, 2.5f);
    Start(child, kTarget, RotationWrite::Local);
    world.Step(3, 2.5f);  // elapsed 2.5, 5, 7.5, then exactly 10
    EXPECT_EQ(Running(), 1u);
    EXPECT_GT(Angle(child->Rotation(), kTarget), 1.0f);
    world.Step(1, 2.5f);
    EXPECT_EQ(Running(), 0u);
    EXPECT_TRUE(SameRotation(child->Rotation(), kTarget));
}

TEST_F(EasedRotationTest, OfTwoTurnsOnOneObjectTheLaterStartedDecidesTheEnd) {
    const Quat second = Euler(-40.0f, 0.0f, 0.0f);
    world.Step(1, 0.5f);
    Start(item, kTarget, RotationWrite::World);
    world.Step(6, 0.5f);
    Start(item, second, RotationWrite::World);
    world.Step(14, 0.5f);  // ten seconds after the first start
    EXPECT_EQ(Running(), 1u);
    world.Step(5, 0.5f);
    EXPECT_EQ(Running(), 1u);
    world.Step(1, 0.5f);  // thirteen seconds
    EXPECT_EQ(Running(), 0u);
    EXPECT_TRUE(SameRotation(item->Rotation(), second));
}

TEST_F(EasedRotationTest, LocalModeUnderARotatedParentHeadsForTheParentsTurnOfTheTarget) {
    SceneObject& worldChild = world.Scene().CreateObject("WorldChild", parent);
    const Quat before = child->Rotation();
    Start(child, kTarget, RotationWrite::Local);
    Start(&worldChild, kTarget, RotationWrite::World);
    EXPECT_TRUE(SameRotation(child->Rotation(), kParentTurn * before));
    EXPECT_TRUE(SameRotation(worldChild.Rotation(), before));

    // World mode has all but arrived after 3 s; local mode tumbles, since every write adds the parent's
    // turn again, and only closes on parent * target as the factor nears 1.
    world.StepSeconds(3.0f);
    EXPECT_LT(Angle(worldChild.Rotation(), kTarget), 0.5f);
    EXPECT_GT(Angle(child->Rotation(), kTarget), 30.0f);
    world.StepSeconds(7.0f);
    EXPECT_EQ(Running(), 2u);
    EXPECT_LT(Angle(child->Rotation(), kParentTurn * kTarget), 0.5f);
    EXPECT_GT(Angle(child->Rotation(), kTarget), 30.0f);

    world.Step(2);
    EXPECT_EQ(Running(), 0u);
    EXPECT_TRUE(SameRotation(child->Rotation(), kTarget));
    EXPECT_TRUE(SameRotation(worldChild.Rotation(), kTarget));
}

TEST_F(EasedRotationTest, UnderAnUnrotatedParentBothModesMoveAlike) {
    parent->SetRotation(engine::Identity());
    SceneObject& worldChild = world.Scene().CreateObject("WorldChild", parent);
    child->SetRotation(kStart);
    worldChild.SetRotation(kStart);
    world.Step();
    Start(child, kTarget, RotationWrite::Local);
    Start(&worldChild, kTarget, RotationWrite::World);
    for (int frame = 0; frame < 620; ++frame) {
        world.Step();
        ASSERT_TRUE(SameRotation(child->Rotation(), worldChild.Rotation())) << "frame " << frame;
    }
    EXPECT_TRUE(SameRotation(child->Rotation(), kTarget));
}

TEST_F(EasedRotationTest, AMissingObjectEndsTheTurnWithALoggedError) {
    Start(nullptr, kTarget, RotationWrite::World);
    EXPECT_EQ(world.Log().ErrorCount(), 1u);
    EXPECT_EQ(Running(), 0u);

    Start(item, kTarget, RotationWrite::Local);
    world.Step(10);
    world.Scene().Destroy(*item);
    world.Step(3);
    EXPECT_EQ(world.Log().ErrorCount(), 2u);
    EXPECT_EQ(Running(), 0u);
    EXPECT_EQ(world.Log().Lines().back().text.rfind("Host/Turner: ", 0), 0u);
}

}  // namespace
}  // namespace maniobra
