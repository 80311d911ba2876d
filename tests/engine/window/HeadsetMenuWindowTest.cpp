// The head-mounted build in the window, with SDL events alone through the device stand-in: the lobby's
// panel pressed with the hand's ray and trigger, and the exercise's exit portal walked into.
#include <gtest/gtest.h>

#include "HeadsetTrainee.h"
#include "WindowFixture.h"
#include "scenes/BuildList.h"

namespace maniobra {
namespace {

using testing_support::DrawnWorld;
using testing_support::HeadsetTrainee;

TEST(HeadsetMenuWindowTest, TheHandRayPressesOneTraineeAndTheExitPortalLeadsBackToTheLobby) {
    DrawnWorld drawn("LobbyScene", BuildList(Build::Headset));
    HeadsetTrainee trainee(drawn);
    trainee.Frames(3);
    ASSERT_EQ(drawn.Scene().Name(), "LobbyScene");

    // The hand on the line from the eyes to the button, so that its ray meets it.
    const engine::Vec3 button = drawn.Scene().Find("BotonUnJugador")->Position();
    ASSERT_TRUE(trainee.LookAt(button));
    const engine::Vec3 eye = trainee.Eye().Position();
    ASSERT_TRUE(trainee.ReachWithHand(eye + glm::normalize(button - eye) * 0.45f));
    testing_support::PushKey(SDL_SCANCODE_F, true);
    trainee.Frames(2);
    EXPECT_EQ(drawn.Scene().Name(), "LobbyScene") << "a button clicks when the trigger is let go";
    testing_support::PushKey(SDL_SCANCODE_F, false);
    trainee.Frames(3);
    ASSERT_EQ(drawn.Scene().Name(), "OfflineScene");

    // The trainee walks to the way out by the entrance, stops in front of it, looking at it, and walks on
    // (W) through it.
    const engine::Vec3 portal =
        drawn.Scene().Find("PortalSalida")->Position() + engine::Vec3(0.0f, 1.6f, 0.0f);
    ASSERT_TRUE(trainee.StandBefore(portal, -1.2f))
        << "the eyes stop at " << trainee.Eye().Position().x << " " << trainee.Eye().Position().z;
    trainee.Frames(3);
    EXPECT_EQ(drawn.Scene().Name(), "OfflineScene") << "the portal opens only when walked into";
    trainee.Key(SDL_SCANCODE_W, true);
    EXPECT_TRUE(trainee.WaitUntil([&] { return drawn.Scene().Name() == "LobbyScene"; }, 4.0f))
        << "the eyes stop at " << trainee.Eye().Position().x << " " << trainee.Eye().Position().z;
    trainee.Key(SDL_SCANCODE_W, false);
    trainee.Frames(3);
    EXPECT_EQ(drawn.Scene().Name(), "LobbyScene");
    EXPECT_EQ(drawn.Engine().GetLog().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
