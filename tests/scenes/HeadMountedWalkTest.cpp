// The head-mounted trainee walks with the thumbstick as a body: the rooms' walls and the switchgear stop
// it, as they stop the desktop trainee.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/net/NetworkManager.h"
#include "scenes/BuildList.h"
#include "scenes/OnlineScene.h"
#include "support/LocalServices.h"
#include "support/MainMenu.h"
#include "support/OnlinePeer.h"

namespace maniobra {
namespace {

constexpr float kStep = 1.0f / 60.0f;
// Both head-mounted rooms close just behind the rig, and the cabins' fronts stand at z -0.6.
constexpr float kFrontWallZ = 3.45f;
constexpr float kCabinFrontZ = -0.6f;

// Holds the stick at `y` (forward +1, back -1) for `seconds`; returns the rig root's z.
float Walk(engine::Engine& engine, float y, float seconds) {
    engine.GetInput().SetActionValue("LeftThumbstickY", y);
    for (int f = 0; f < static_cast<int>(seconds / kStep); ++f)
        engine.RunFrame(kStep);
    engine.GetInput().SetActionValue("LeftThumbstickY", 0.0f);
    return engine.ActiveScene().Find("Jugador")->Position().z;
}

void ExpectTheRoomHolds(engine::Engine& engine) {
    // Backwards into the wall behind: the "holding S for 4 s".
    const float back = Walk(engine, -1.0f, 4.0f);
    EXPECT_LT(back, kFrontWallZ - 0.2f);
    EXPECT_GT(back, kFrontWallZ - 0.6f) << "it walked up to the wall";
    // Forwards into the switchgear.
    const float forward = Walk(engine, 1.0f, 8.0f);
    EXPECT_GT(forward, kCabinFrontZ + 0.2f);
    EXPECT_LT(forward, kCabinFrontZ + 0.6f) << "it walked up to the cabins";
}

TEST(HeadMountedWalkTest, TheExercisesRoomStopsTheTrainee) {
    engine::Engine engine{BuildList(Build::Headset)};
    ASSERT_TRUE(engine.LoadSceneNow("OfflineScene"));
    ASSERT_TRUE(testing_support::Play(engine.ActiveScene()));
    engine.RunFrame(kStep);
    ExpectTheRoomHolds(engine);
    for (const engine::LogLine& line : engine.GetLog().Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST(HeadMountedWalkTest, TheOnlineRoomStopsTheTrainee) {
    testing_support::LocalServices services;
    testing_support::OnlinePeer peer(services.Port(), BuildOnlineScene);
    // The session first: the own avatar's spawn puts the rig on its start spot.
    ASSERT_TRUE(testing_support::StepUntil(
        {&peer}, [&] { return peer.Network() && peer.Network()->SpawnedObjects().size() == 1; }));
    ExpectTheRoomHolds(peer.engine);
}

TEST(HeadMountedWalkTest, TheStandingTrainStopsTheRiderBesideItsStop) {
    engine::Engine engine{BuildList(Build::Headset)};
    ASSERT_TRUE(engine.LoadSceneNow("EscenaTrenVR"));
    engine.RunFrame(kStep);
    // Along the carriage, clear of the stop: walking toward the train meets its side.
    engine::SceneObject& root = *engine.ActiveScene().Find("Jugador");
    root.SetPosition({4.0f, root.Position().y, 8.0f});
    engine.RunFrame(kStep);
    const float z = Walk(engine, 1.0f, 6.0f);
    EXPECT_GT(z, 1.5f) << "the carriage's side faces the platform at z 1.5";
    EXPECT_LT(z, 2.2f) << "it walked up to the train";
    EXPECT_EQ(root.Parent(), nullptr) << "it did not board";
    EXPECT_EQ(engine.GetLog().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
