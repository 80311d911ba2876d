// The head-mounted exercise's main menu and options panel, pressed with the menu rig's own hand: its ray
// and its trigger, fed through the input as the controllers feed them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/ContactVolume.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "scenes/BuildList.h"
#include "src/maneuver_vr/GameManager.h"
#include "src/menus/OptionsMenu.h"
#include "support/StepTable.h"

namespace maniobra {
namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

struct OfflineSceneMenuTest : ::testing::Test {
    TestWorld world{[](engine::Scene&) {}, BuildList(Build::Headset)};
    engine::Input& input = world.engine.GetInput();

    void SetUp() override {
        ASSERT_TRUE(world.engine.LoadSceneNow("OfflineScene"));
        world.Step();
    }

    engine::Scene& Scene() { return world.Scene(); }
    bool Shown(const char* name) {
        const engine::Ref<SceneObject> found = Scene().Find(name);
        return found && found->ActiveInHierarchy();
    }
    std::string MainCamera() {
        const auto camera = engine::Camera::Main(Scene());
        return camera ? camera->Object().Name() : "";
    }
    bool Clicking() { return Scene().Find("Sonidos")->GetComponent<engine::SoundSource>()->IsPlaying(); }

    // The menu rig's right hand half a metre before `point` on the board's side, aiming at it.
    void Aim(const Vec3& point) {
        const SceneObject& rig = Scene().Find("RigMenu").Get();
        const Vec3 hand = point + Vec3(0.0f, 0.0f, 0.5f);
        input.SetDevicePose("RightHand", {rig.InverseTransformPoint(hand),
                                          glm::inverse(rig.Rotation()) * engine::LookRotation(point - hand)});
        world.Step();
    }
    void Trigger(bool down) {
        input.SetActionValue("RightPinch", down ? 1.0f : 0.0f);
        world.Step();
    }
    void Press(const char* button) {
        Aim(Scene().Find(button)->Position());
        Trigger(true);
        Trigger(false);
    }
};

TEST_F(OfflineSceneMenuTest, StartsOnTheMainMenuSeenThroughTheMenuRigWithTheExerciseHidden) {
    EXPECT_TRUE(Shown("MenuPrincipal"));
    EXPECT_TRUE(Shown("RigMenu"));
    EXPECT_EQ(MainCamera(), "Menu Camera");
    for (const char* hidden : {"Jugador", "Interfaz", "GameManager", "PortalSalida", "MenuOpciones"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    // The sequencer has not started: no step is open and no arrow shown.
    EXPECT_FALSE(Scene().FindComponent<GameManager>());
    EXPECT_FALSE(Scene().Find("Flecha1"));
    world.Step(60);
    EXPECT_EQ(MainCamera(), "Menu Camera");
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

// Either way into the exercise leaves it running behind the trainee's own rig, the menu and its rig gone.
TEST_F(OfflineSceneMenuTest, JugarAndOpcionesThenVolverAlEjercicioStartTheExerciseThroughThePlayersCamera) {
    const std::vector<std::vector<const char*>> paths{{"BotonJugar"}, {"BotonOpciones", "BotonVolver"}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.back());
        ASSERT_TRUE(world.engine.LoadSceneNow("OfflineScene"));
        input.SetCursorLocked(false);
        world.Step();
        for (const char* button : path) {
            Press(button);
            EXPECT_TRUE(Clicking()) << button;
        }
        for (const char* hidden : {"MenuPrincipal", "MenuOpciones", "RigMenu"})
            EXPECT_FALSE(Shown(hidden)) << hidden;
        for (const char* shown : {"Jugador", "Interfaz", "GameManager", "PortalSalida"})
            EXPECT_TRUE(Shown(shown)) << shown;
        EXPECT_EQ(MainCamera(), "CamaraPrincipal");
        EXPECT_TRUE(input.CursorLocked());
        EXPECT_EQ(world.engine.GetTimeScale(), 1.0f);
        world.Step(2);
        const auto manager = Scene().FindComponent<GameManager>();
        ASSERT_TRUE(manager);
        EXPECT_EQ(manager->misionActual, 0);
        EXPECT_EQ(manager->missionText->text, testing_support::Steps()[0].text);
        EXPECT_TRUE(manager->aut->GetComponent<engine::ContactVolume>()->Enabled());
        EXPECT_TRUE(Shown("Flecha1"));
    }
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(OfflineSceneMenuTest, TheRayDragsTheVolumeAndReiniciarKeepsItOnAFreshMenuSalirQuits) {
    Press("BotonOpciones");
    ASSERT_TRUE(Shown("MenuOpciones"));
    EXPECT_FALSE(Shown("MenuPrincipal"));
    EXPECT_EQ(MainCamera(), "Menu Camera");
    const auto label = [&] { return Scene().Find("Porcentaje")->GetComponent<engine::TextLabel>()->text; };
    EXPECT_EQ(label(), "100%");

    // Seen from the menu camera the volume grows to the right.
    SceneObject& slider = Scene().Find("Volumen").Get();
    const engine::Camera& camera = engine::Camera::Main(Scene()).Get();
    const engine::Vec2 screen{1280.0f, 720.0f};
    EXPECT_GT(camera.WorldToScreenPoint(slider.TransformPoint({0.5f, 0.0f, 0.0f}), screen).x,
              camera.WorldToScreenPoint(slider.TransformPoint({-0.5f, 0.0f, 0.0f}), screen).x + 100.0f);

    // Taken at its middle, let go at 76.25 % of its length.
    Aim(slider.Position());
    Trigger(true);
    Aim(slider.TransformPoint({0.2625f, 0.0f, -0.5f}));
    Trigger(false);
    const float value = slider.GetComponent<engine::Slider>()->value;
    EXPECT_NEAR(value, -19.0f, 0.01f);
    EXPECT_EQ(label(), "76%");
    engine::AudioMixer& mixer = world.engine.GetServices().Get<engine::AudioMixer>();
    EXPECT_EQ(mixer.GetFloat("MasterVolume"), value);
    // The filled part covers the slider from its left end to the value.
    const SceneObject& filled = Scene().Find("RellenoVolumen").Get();
    EXPECT_NEAR(filled.LocalScale().x, 0.7625f, 1e-3f);
    EXPECT_NEAR(filled.LocalPosition().x - 0.5f * filled.LocalScale().x, -0.5f, 1e-4f);

    const engine::Ref<SceneObject> before = Scene().Find("Menus");
    Press("BotonReiniciar");
    world.Step();
    EXPECT_FALSE(before.Live()) << "a fresh copy of the scene";
    EXPECT_EQ(Scene().Name(), "OfflineScene");
    EXPECT_TRUE(Shown("MenuPrincipal"));
    EXPECT_FALSE(Shown("Jugador"));
    // The hidden panel shows the kept volume.
    EXPECT_EQ(Scene().Find("Menus")->GetComponent<OptionsMenu>()->volumeText->text, "76%");

    EXPECT_FALSE(world.engine.QuitRequested());
    Press("BotonSalir");
    EXPECT_TRUE(world.engine.QuitRequested());
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
