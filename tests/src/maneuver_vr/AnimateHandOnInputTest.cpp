/*
 * Checks that each hand-pose driver copies two named input actions into the animator floats
 * "Trigger" and "Grip". A typed fixture builds one hand with an animator and the driver under
 * test; each test sets action values, steps the world and reads the floats back.
 */
#include "src/maneuver_vr/AnimateHandOnInput.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/scene/Scene.h"
#include "src/maneuver_vr/AnimatedOnInput.h"

namespace maniobra {
namespace {

using testing_support::TestWorld;

// The maneuver's hand-pose driver and the train ride's twin behave alike.
template <class Driver>
struct HandPoseTest : ::testing::Test {
    // Both pointers stand before world, whose setup callback fills them while it is constructed;
    // declared after it, their own null initializers would wipe them.
    Driver* driver = nullptr;
    engine::Animator* animator = nullptr;
    TestWorld world{[this](engine::Scene& s) {
        engine::SceneObject& hand = s.CreateObject("Mano");
        animator = &hand.AddComponent<engine::Animator>();
        driver = &hand.AddComponent<Driver>();
        driver->pinchAnimationAction.name = "RightPinch";
        driver->gripAnimationAction.name = "RightGrip";
        driver->handAnimator = *animator;
    }};
    engine::Input& input = world.engine.GetInput();
};

using Drivers = ::testing::Types<AnimateHandOnInput, AnimatedOnInput>;
TYPED_TEST_SUITE(HandPoseTest, Drivers);

TYPED_TEST(HandPoseTest, TheAnimatorFloatsFollowPinchAndGripInTheSameFrame) {
    struct Row {
        float pinch;
        float grip;
    };
    for (const Row row : {Row{0.5f, 1.0f}, Row{1.0f, 0.25f}, Row{0.0f, 0.0f}}) {
        this->input.SetActionValue("RightPinch", row.pinch);
        this->input.SetActionValue("RightGrip", row.grip);
        this->world.Step();
        EXPECT_EQ(this->animator->GetFloat("Trigger"), row.pinch);
        EXPECT_EQ(this->animator->GetFloat("Grip"), row.grip);
    }
}

TYPED_TEST(HandPoseTest, AnUnboundGripStopsTheUpdateAfterTheTrigger) {
    this->driver->gripAnimationAction.name.clear();
    this->input.SetActionValue("RightPinch", 0.7f);
    this->input.SetActionValue("RightGrip", 0.9f);
    this->world.Step();
    // The pinch value arrives because it is written before the grip is read. Grip stays at 0
    // although "RightGrip" holds 0.9, and the empty name costs one logged error.
    EXPECT_EQ(this->animator->GetFloat("Trigger"), 0.7f);
    EXPECT_EQ(this->animator->GetFloat("Grip"), 0.0f);
    EXPECT_EQ(this->world.Log().ErrorCount(), 1u);
}

}  // namespace
}  // namespace maniobra
