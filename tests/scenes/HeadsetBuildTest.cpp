// The portals of the head-mounted build's scenes: the trainee's body walks into them.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/xr/BuiltInSystems.h"
#include "scenes/BuildList.h"
#include "src/menus/ErrorOnlineBoton.h"
#include "support/MainMenu.h"

namespace maniobra {
namespace {

constexpr float kStep = 1.0f / 60.0f;

struct HeadsetBuildTest : ::testing::Test {
    HeadsetBuildTest() { engine::AddBuiltInSystems(engine); }

    engine::Engine engine{BuildList(Build::Headset)};

    void Walk(const char* body, const engine::Vec3& to) {
        engine.ActiveScene().Find(body)->SetPosition(to);
        engine.RunFrame(kStep);
        engine.RunFrame(kStep);
    }
    std::string Scene() { return engine.ActiveScene().Name(); }
    std::string LastError() {
        std::string last;
        for (const engine::LogLine& line : engine.GetLog().Lines())
            if (line.level == engine::LogLevel::Error) last = line.text;
        return last;
    }
};

TEST_F(HeadsetBuildTest, TheBuildStartsOnTheLobbyAndEveryOneOfItsScenesLoadsWithoutErrors) {
    const engine::SceneList& list = engine.Scenes();
    ASSERT_GE(list.Count(), 3);
    EXPECT_EQ(list.Name(0), "LobbyScene");
    EXPECT_TRUE(list.IndexOf("OnlineScene"));
    for (int i = 0; i < list.Count(); ++i) {
        // The online scene's connection needs the online services, which this test does not start (its
        // own tests do).
        if (list.Name(i) == "OnlineScene") continue;
        engine.LoadScene(i);
        engine.RunFrame(kStep);
        for (int f = 0; f < 30; ++f)
            engine.RunFrame(kStep);
        EXPECT_EQ(engine.ActiveSceneIndex(), i);
    }
    EXPECT_EQ(engine.GetLog().ErrorCount(), 0u) << LastError();
}

TEST_F(HeadsetBuildTest, WalkingIntoTheExitPortalOfTheExerciseGoesBackToTheLobby) {
    ASSERT_TRUE(engine.LoadSceneNow("OfflineScene"));
    ASSERT_TRUE(testing_support::Play(engine.ActiveScene()));
    engine.RunFrame(kStep);
    const engine::Vec3 portal = engine.ActiveScene().Find("PortalSalida")->Position();
    Walk("Jugador", portal + engine::Vec3(0.0f, 0.0f, -1.5f));
    EXPECT_EQ(Scene(), "OfflineScene");
    Walk("Jugador", portal);
    EXPECT_EQ(Scene(), "LobbyScene");
}

TEST_F(HeadsetBuildTest, AfterTheOnlineModeTheLobbyPortalAndTheOnlineDoor) {
    ASSERT_TRUE(engine.LoadSceneNow("LobbyScenePostOnline"));
    engine.RunFrame(kStep);
    // The trainee's body does not open the online door's portal.
    Walk("Jugador", engine.ActiveScene().Find("PortalOnline")->Position());
    ASSERT_EQ(Scene(), "LobbyScenePostOnline");
    // The door does; the load replaces the scene with a fresh copy of itself.
    const engine::Ref<engine::SceneObject> first = engine.ActiveScene().Find("PuertaOnline");
    Walk("PuertaOnline",
         engine.ActiveScene().Find("PortalOnline")->Position() + engine::Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Scene(), "LobbyScenePostOnline");
    EXPECT_FALSE(first.Live());
    // The lobby's portal leads to the same scene, by GUI2.
    Walk("Jugador", engine.ActiveScene().Find("PortalSala")->Position());
    EXPECT_EQ(Scene(), "LobbyScenePostOnline");
    EXPECT_EQ(engine.GetLog().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
