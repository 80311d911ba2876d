/*
 * Checks which objects are shown on the menu and in the exercise, that resetting loads the first
 * scene and that closing asks to quit. MenuScene's Build runs when its scene is made and again at
 * each load from the list, refreshing the pointers, so the tests read the current scene through
 * them. Shown gives the five active flags in one list, which makes a state a single comparison.
 */
#include "src/menus/MenuManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/scene/Scene.h"

namespace maniobra {
namespace {

using engine::SceneObject;
using testing_support::TestWorld;

// The objects a main menu switches, the menu camera, and the menu itself, created in this order.
struct MenuScene {
    SceneObject* player = nullptr;
    SceneObject* mainMenu = nullptr;
    SceneObject* ui = nullptr;
    SceneObject* scenery = nullptr;
    SceneObject* gameManager = nullptr;
    SceneObject* menuCamera = nullptr;
    MenuManager* menu = nullptr;
    // Read by Build, so it must be changed before the world is constructed.
    bool withCamera = true;

    void Build(engine::Scene& s) {
        player = &s.CreateObject("Jugador");
        mainMenu = &s.CreateObject("MenuPrincipal");
        // Starts hidden, so finding it shown afterwards proves that it was switched on.
        mainMenu->SetActive(false);
        ui = &s.CreateObject("Interfaz");
        scenery = &s.CreateObject("Escenario");
        gameManager = &s.CreateObject("GameManager");
        if (withCamera) {
            // MenuManager searches for this very name; Build does not assign menu_cam itself.
            menuCamera = &s.CreateObject("Menu Camera");
            menuCamera->AddComponent<engine::Camera>();
        }
        menu = &s.CreateObject("Menus").AddComponent<MenuManager>();
        menu->player = *player;
        menu->main_menu = *mainMenu;
        menu->user_iface = *ui;
        menu->scenery = *scenery;
        menu->game_manager = *gameManager;
    }
    // Active flags of player, main menu, interface, scenery, manager.
    std::vector<bool> Shown() const {
        return {player->ActiveSelf(), mainMenu->ActiveSelf(), ui->ActiveSelf(), scenery->ActiveSelf(),
                gameManager->ActiveSelf()};
    }
};

TEST(MenuManagerTest, StartsOnTheMenuAndPlayShowsTheExercise) {
    MenuScene scene;
    TestWorld world([&](engine::Scene& s) { scene.Build(s); });
    // The menu state shows the main menu alone; the exercise state is its exact opposite in all
    // five flags.
    EXPECT_EQ(scene.Shown(), (std::vector<bool>{false, true, false, false, false}));
    ASSERT_TRUE(scene.menu->menu_cam.Live());
    EXPECT_EQ(&scene.menu->menu_cam->Object(), scene.menuCamera);

    scene.menu->Play();
    EXPECT_EQ(scene.Shown(), (std::vector<bool>{true, false, true, true, true}));
    EXPECT_FALSE(scene.menuCamera->ActiveSelf());
    // Play again in the exercise state changes nothing; nothing leads back to the menu.
    scene.menu->Play();
    world.Step(3);
    EXPECT_EQ(scene.Shown(), (std::vector<bool>{true, false, true, true, true}));
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST(MenuManagerTest, WithoutAMenuCameraTheErrorIsLoggedAndPlayStillStartsTheExercise) {
    MenuScene scene;
    scene.withCamera = false;
    TestWorld world([&](engine::Scene& s) { scene.Build(s); });
    EXPECT_TRUE(
        world.Log().Contains("Menus/MenuManager: no camera named \"Menu Camera\"", engine::LogLevel::Error));
    // The failed search leaves the five objects usable; menuCamera is null here, so its flag is
    // not checked.
    scene.menu->Play();
    EXPECT_EQ(scene.Shown(), (std::vector<bool>{true, false, true, true, true}));
}

// Index 0 of the build, whatever the current scene is; each load starts on the menu again.
TEST(MenuManagerTest, ResetGameLoadsIndexZeroAlsoFromIndexZero) {
    MenuScene scene;
    engine::SceneList list;
    // Both scenes are built by the same function, so the active index, not the content, tells them
    // apart.
    list.Add("Inicio", [&](engine::Scene& s) { scene.Build(s); });
    list.Add("Otra", [&](engine::Scene& s) { scene.Build(s); });
    TestWorld world([](engine::Scene&) {}, list);
    for (const char* from : {"Otra", "Inicio", "Inicio"}) {
        ASSERT_TRUE(world.engine.LoadSceneNow(from));
        // Leaves the menu state first; otherwise the flags checked below would be right even
        // without a load.
        scene.menu->Play();
        scene.menu->ResetGame();
        world.Step();
        EXPECT_EQ(world.engine.ActiveSceneIndex(), 0) << "from " << from;
        EXPECT_EQ(scene.Shown(), (std::vector<bool>{false, true, false, false, false}));
    }
}

TEST(MenuManagerTest, CloseQuits) {
    MenuScene scene;
    TestWorld world([&](engine::Scene& s) { scene.Build(s); });
    scene.menu->Close();
    EXPECT_TRUE(world.engine.QuitRequested());
}

}  // namespace
}  // namespace maniobra
