/*
 * Checks the panels that lead to other scenes, both by moving a tagged visitor into a trigger
 * volume and by calling the button methods. Visit builds a PortalScene with one portal component
 * and a visitor, and WalkIn moves the visitor in, steps once and returns the active scene's name.
 * A requested load takes effect at the frame's end, so the tests step before they look; the name
 * TestScene then means that nothing was loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/SphereVolume.h"
#include "engine/scene/Scene.h"
#include "src/menus/ErrorOnlineBoton.h"
#include "src/menus/GUI.h"
#include "src/menus/GUI2.h"

namespace maniobra {
namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

// Every scene a panel can name, each empty.
engine::SceneList Destinations() {
    // A name missing from the list is logged as an error and loads nothing, so each destination
    // has to be here. Empty scenes let a test see that no old object came along.
    engine::SceneList list;
    for (const char* name : {"OfflineScene", "OnlineScene", "LobbyScene", "LobbyScenePostOnline"})
        list.Add(name, [](engine::Scene&) {});
    return list;
}

// A portal: the component on a trigger box at the origin, and a visitor volume with a tag at x = 3.
template <class Portal>
struct PortalScene {
    Portal* portal = nullptr;
    SceneObject* visitor = nullptr;
    // Build reads the tag, so it is set before the world is constructed.
    std::string visitorTag;

    void Build(engine::Scene& s) {
        SceneObject& door = s.CreateObject("Portal");
        door.AddComponent<engine::BoxVolume>(Vec3(1.0f, 2.0f, 1.0f)).isTrigger = true;
        portal = &door.AddComponent<Portal>();
        visitor = &s.CreateObject("Visitante");
        visitor->SetTag(visitorTag);
        // The sphere starts outside: it reaches to x = 2.7, the box to x = 0.5.
        visitor->SetPosition({3.0f, 1.0f, 0.0f});
        visitor->AddComponent<engine::SphereVolume>(0.3f);
    }
};

template <class Portal>
struct Visit {
    // Declared before world, whose constructor calls Build on it.
    PortalScene<Portal> scene;
    TestWorld world;

    explicit Visit(std::string tag)
        : scene{nullptr, nullptr, std::move(tag)},
          world([this](engine::Scene& s) { scene.Build(s); }, Destinations()) {
        // A first frame with the visitor outside, so that WalkIn is a real entry.
        world.Step();
    }
    // Walks the visitor into the portal; the scene that is loaded after that frame.
    std::string WalkIn() {
        // At y = 1 the centre lies level with the top of the 2-high box, and the 0.3 sphere dips
        // into it.
        scene.visitor->SetPosition({0.0f, 1.0f, 0.0f});
        world.Step();
        return world.engine.ActiveScene().Name();
    }
};

struct PortalCase {
    std::string tag;
    std::string sceneAfter;
};

TEST(GUITest, PortalOpensOnlyForTheExactTagPlayer) {
    for (const PortalCase& c : {PortalCase{"Player", "LobbyScene"}, PortalCase{"player", "TestScene"},
                                PortalCase{"PLAYER", "TestScene"}, PortalCase{"Player ", "TestScene"},
                                PortalCase{"PuertaOnline", "TestScene"}}) {
        Visit<GUI> visit(c.tag);
        EXPECT_EQ(visit.WalkIn(), c.sceneAfter) << "tag \"" << c.tag << "\"";
    }
}

TEST(GUI2Test, PortalOpensOnlyForTheExactTagPlayer) {
    for (const PortalCase& c : {PortalCase{"Player", "LobbyScenePostOnline"},
                                PortalCase{"player", "TestScene"}, PortalCase{"Player ", "TestScene"}}) {
        Visit<GUI2> visit(c.tag);
        EXPECT_EQ(visit.WalkIn(), c.sceneAfter) << "tag \"" << c.tag << "\"";
    }
}

TEST(ErrorOnlineBotonTest, PortalOpensForTheOnlineDoorAndIgnoresThePlayer) {
    {
        Visit<ErrorOnlineBoton> visit("Player");
        EXPECT_EQ(visit.WalkIn(), "TestScene");
    }
    Visit<ErrorOnlineBoton> visit("PuertaOnline");
    // Valid until the step below, whose load discards the portal with its scene, so online is read
    // before that.
    ErrorOnlineBoton& portal = *visit.scene.portal;
    EXPECT_FALSE(portal.online);
    // The load takes effect at the end of the frame, after the handler has set the flag.
    portal.OnOverlapBegin(*visit.scene.visitor->GetComponent<engine::SphereVolume>());
    EXPECT_TRUE(portal.online);
    visit.world.Step();
    EXPECT_EQ(visit.world.engine.ActiveScene().Name(), "LobbyScenePostOnline");
}

TEST(GUITest, LeavingThePortalDoesNothing) {
    // Inside from the first frame: the entry happens before the visitor can be tagged "Player".
    Visit<GUI> visit("Untagged");
    visit.WalkIn();
    visit.scene.visitor->SetTag("Player");
    visit.scene.visitor->SetPosition({3.0f, 1.0f, 0.0f});
    // Three frames leave time for an exit to be noticed and for a load it might ask for.
    visit.world.Step(3);
    EXPECT_EQ(visit.world.engine.ActiveScene().Name(), "TestScene");
    EXPECT_EQ(visit.world.Log().ErrorCount(), 0u);
}

TEST(GUITest, ButtonsLoadTheirScenesAndTheTwoLobbiesDiffer) {
    struct Button {
        // Lambdas without captures convert to this pointer type; each finds its component in the
        // world it is given.
        void (*press)(TestWorld&);
        const char* scene;
    };
    const Button buttons[] = {
        {[](TestWorld& w) { w.Scene().FindComponent<GUI>()->UnJugador(); }, "OfflineScene"},
        {[](TestWorld& w) { w.Scene().FindComponent<GUI>()->DosJugadores(); }, "OnlineScene"},
        {[](TestWorld& w) { w.Scene().FindComponent<GUI>()->Lobby(); }, "LobbyScene"},
        {[](TestWorld& w) { w.Scene().FindComponent<GUI2>()->Lobby(); }, "LobbyScenePostOnline"},
        {[](TestWorld& w) { w.Scene().FindComponent<ErrorOnlineBoton>()->Lobby(); }, "LobbyScenePostOnline"},
    };
    for (const Button& b : buttons) {
        // A new world for each button, since a press replaces the scene that holds the panel. All
        // three components sit on one object, so the lobby depends on the component that is
        // called.
        TestWorld world(
            [](engine::Scene& s) {
                SceneObject& panel = s.CreateObject("Panel");
                panel.AddComponent<GUI>();
                panel.AddComponent<GUI2>();
                panel.AddComponent<ErrorOnlineBoton>();
            },
            Destinations());
        b.press(world);
        EXPECT_EQ(world.engine.ActiveScene().Name(), "TestScene") << "the load waits for the frame's end";
        world.Step();
        EXPECT_EQ(world.engine.ActiveScene().Name(), b.scene);
        EXPECT_EQ(world.engine.ActiveScene().ObjectCount(), 0u)
            << "nothing of the old scene crosses the load";
    }
}

TEST(GUITest, SalirQuitsAndAnUnknownSceneIsAnErrorThatLoadsNothing) {
    // Made without a scene list, so OnlineScene is unknown here.
    TestWorld world([](engine::Scene& s) { s.CreateObject("Panel").AddComponent<GUI>(); });
    GUI& gui = *world.Scene().FindComponent<GUI>();
    gui.DosJugadores();
    world.Step();
    EXPECT_EQ(world.engine.ActiveScene().Name(), "TestScene");
    EXPECT_TRUE(
        world.Log().Contains("scene \"OnlineScene\" is not in the build list", engine::LogLevel::Error));
    // The failed load must not count as a request to quit.
    EXPECT_FALSE(world.engine.QuitRequested());
    gui.Salir();
    EXPECT_TRUE(world.engine.QuitRequested());
}

}  // namespace
}  // namespace maniobra
