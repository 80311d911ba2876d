// The duration parameter and the single step of the eased rotation, which the desktop key-and-gate
// animation chains (a 2-second key leg, then a 10-second gate leg).
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/scene/Scene.h"
#include "src/common/EasedRotation.h"
#include "support/Compare.h"

namespace maniobra {
namespace {

using engine::Euler;
using testing_support::TestWorld;

class Turner : public engine::Component {};

TEST(EasedRotationStepTest, ATwoSecondTurnWritesItsTargetAfterTwoSecondsOfFrameTime) {
    Turner* turner = nullptr;
    engine::SceneObject* item = nullptr;
    TestWorld world([&](engine::Scene& s) {
        turner = &s.CreateObject("Host").AddComponent<Turner>();
        item = &s.CreateObject("Item");
    });
    const engine::Quat target = Euler(90.0f, 90.0f, 90.0f);
    turner->StartRoutine(
        EasedRotation(engine::Ref<engine::SceneObject>(item), target, RotationWrite::World, 2.0f));
    world.Step(100);
    EXPECT_EQ(world.engine.Routines().RunningCount(*turner), 1u);  // 100 frames are 1.67 s
    world.StepSeconds(0.5f);
    EXPECT_EQ(world.engine.Routines().RunningCount(*turner), 0u);
    EXPECT_TRUE(testing_support::SameRotation(item->Rotation(), target));
}

TEST(EasedRotationStepTest, TheStepReportsWhetherToGoOn) {
    engine::SceneObject* item = nullptr;
    TestWorld world([&](engine::Scene& s) { item = &s.CreateObject("Item"); });
    world.Step();  // a frame time of 1/60 s
    const engine::Quat target = Euler(0.0f, 0.0f, 40.0f);
    float elapsed = 0.0f;
    EXPECT_TRUE(EasedRotationStep(*item, target, RotationWrite::World, elapsed, 1.0f));
    EXPECT_EQ(item->Rotation(), engine::Identity());  // factor 0
    EXPECT_FLOAT_EQ(elapsed, TestWorld::kStep);
    elapsed = 1.0f;
    EXPECT_FALSE(EasedRotationStep(*item, target, RotationWrite::World, elapsed, 1.0f));
    EXPECT_TRUE(testing_support::SameRotation(item->Rotation(), target));
}

}  // namespace
}  // namespace maniobra
