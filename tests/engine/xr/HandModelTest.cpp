/*
 * Checks that a hand model replaces the hand's plain ball and bends its fingers by the grip and
 * pinch values of its own side. The tests find a part by the hand's name followed by the part's
 * own, and measure a finger by the angle of its local rotation.
 */
#include "engine/xr/HandModel.h"

#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "TestWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Two hands, each with the ball the scene drew it as, and a model over it.
struct HandModelTest : ::testing::Test {
    TestWorld world{[](Scene& s) {
        for (const auto& [name, side] : {std::pair{"Izquierda", HandModel::Side::Left},
                                         std::pair{"Derecha", HandModel::Side::Right}}) {
            SceneObject& hand = s.CreateObject(name);
            hand.AddComponent<Renderer>(MeshShape::Sphere, Vec3(0.1f), MakeMaterial("Ball", {1, 1, 1, 1}));
            hand.AddComponent<HandModel>(side);
        }
    }};
    // The angle carries no direction of bending: it tells how far a finger is curled, not which
    // way.
    float Curl(const std::string& part) {
        return glm::degrees(glm::angle(world.Scene().Find(part).Get().LocalRotation()));
    }
    // Runs a single step, so the checks after it expect the full curl at once, without easing over
    // several frames.
    void Press(const std::string& action, float value) {
        world.engine.GetInput().SetActionValue(action, value);
        world.Step();
    }
};

TEST_F(HandModelTest, TheModelTakesThePlaceOfTheHandsOwnLook) {
    SceneObject& hand = world.Scene().Find("Derecha").Get();
    EXPECT_FALSE(hand.GetComponent<Renderer>()->Enabled());
    for (const char* part : {"DerechaPalma", "DerechaDedo1", "DerechaDedo4", "DerechaPulgar"})
        EXPECT_TRUE(world.Scene().Find(part).Get().GetComponent<Renderer>()->Enabled()) << part;
}

TEST_F(HandModelTest, FingersCurlWithTheirOwnSidesGripAndTrigger) {
    world.Step();
    // The thumb's open angle is measured, not taken as zero, and serves as the reference for the
    // checks below.
    const float openThumb = Curl("DerechaPulgar");
    EXPECT_NEAR(Curl("DerechaDedo1"), 0.0f, 1e-3f);

    Press("RightPinch", 1.0f);  // the trigger closes the index alone
    // A full curl is 95 degrees, and the pinch alone brings the index to 0.6 of it, 57 degrees.
    EXPECT_NEAR(Curl("DerechaDedo1"), 0.6f * 95.0f, 0.1f);
    EXPECT_NEAR(Curl("DerechaDedo2"), 0.0f, 1e-3f);
    EXPECT_NE(Curl("DerechaPulgar"), openThumb);
    EXPECT_NEAR(Curl("IzquierdaDedo1"), 0.0f, 1e-3f);

    Press("RightPinch", 0.0f);
    Press("RightGrip", 1.0f);  // the grip closes every finger
    for (const char* finger : {"DerechaDedo1", "DerechaDedo2", "DerechaDedo3", "DerechaDedo4"})
        EXPECT_NEAR(Curl(finger), 95.0f, 0.1f) << finger;
    EXPECT_NEAR(Curl("IzquierdaDedo3"), 0.0f, 1e-3f);

    Press("RightGrip", 0.0f);  // and opens again on release
    EXPECT_NEAR(Curl("DerechaDedo3"), 0.0f, 1e-3f);
    EXPECT_NEAR(Curl("DerechaPulgar"), openThumb, 1e-3f);
}

}  // namespace
}  // namespace engine
