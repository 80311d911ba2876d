/*
 * Checks the options panel: a volume value goes unchanged to the mixer and as a percentage to the
 * label, and both BackToGame and ReiniciarNivel restore normal time and a locked cursor.
 * OptionsScene builds the panel around a mixer that it does not own and that outlives the world.
 * The reload test needs a list of scenes, so it makes its own world instead of using the fixture.
 */
#include "src/menus/OptionsMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Scene.h"

namespace maniobra {
namespace {

using testing_support::TestWorld;

struct OptionsScene {
    // First member, so OptionsScene{&mixer} sets it; Build hands it on and needs it by then.
    engine::AudioMixer* mixer = nullptr;
    OptionsMenu* options = nullptr;
    engine::TextLabel* label = nullptr;
    engine::SceneObject* panel = nullptr;

    void Build(engine::Scene& s) {
        panel = &s.CreateObject("Opciones");
        label = &s.CreateObject("Porcentaje", panel).AddComponent<engine::TextLabel>("100%");
        options = &panel->AddComponent<OptionsMenu>();
        options->audioMixer = mixer;
        options->volumeText = *label;
    }
};

struct OptionsMenuTest : ::testing::Test {
    // Initialised top to bottom: the mixer takes the log, the scene takes the mixer, and the
    // world's constructor then calls Build.
    engine::Log mixerLog;
    engine::AudioMixer mixer{mixerLog};
    OptionsScene scene{&mixer};
    TestWorld world{[this](engine::Scene& s) { scene.Build(s); }};
};

TEST_F(OptionsMenuTest, VolumeLabelAndMasterVolume) {
    // The label is (value + 80) / 80 x 100 with the fraction dropped toward zero: -0.5 gives
    // 99.375 and shows 99%, -90 gives -12.5 and shows -12%. The huge value stops at the largest
    // 32-bit int, 2147483647.
    struct Case {
        float value;
        const char* label;
    };
    // Not clamped: values past the slider's range show past 0 % and 100 %.
    for (const Case& c :
         {Case{-80.0f, "0%"}, Case{-60.0f, "25%"}, Case{-40.0f, "50%"}, Case{-20.0f, "75%"},
          Case{-0.5f, "99%"}, Case{0.0f, "100%"}, Case{-80.5f, "0%"}, Case{-90.0f, "-12%"},
          Case{5.0f, "106%"}, Case{-79.5f, "0%"}, Case{-1000.0f, "-1150%"}, Case{1e12f, "2147483647%"}}) {
        scene.options->ChangeAudioVolume(c.value);
        EXPECT_EQ(scene.label->text, c.label) << c.value;
        EXPECT_EQ(mixer.GetFloat("MasterVolume"), c.value) << "the slider's value, unchanged";
    }
}

TEST_F(OptionsMenuTest, AMixerWithoutMasterVolumeKeepsItsVolumeAndTheLabelStillChanges) {
    engine::AudioMixer other(mixerLog, {{"MusicVolume", -6.0f}});
    scene.options->audioMixer = &other;
    scene.options->ChangeAudioVolume(-40.0f);
    EXPECT_EQ(scene.label->text, "50%");
    EXPECT_EQ(other.GetFloat("MusicVolume"), -6.0f);
    EXPECT_FALSE(other.GetFloat("MasterVolume").has_value());
    // A gain of 1 shows that the unknown parameter left the master volume alone.
    EXPECT_EQ(other.MasterGain(), 1.0f);
}

TEST_F(OptionsMenuTest, BackToGameLocksTheCursorAtNormalTimeAndLeavesThePanelAsItWas) {
    for (const bool panelShown : {true, false}) {
        scene.panel->SetActive(panelShown);
        // Time stopped and cursor free are the opposite of what is expected, so both changes can
        // be seen.
        world.engine.SetTimeScale(0.0f);
        world.engine.GetInput().SetCursorLocked(false);
        scene.options->BackToGame();
        EXPECT_EQ(world.engine.GetTimeScale(), 1.0f);
        EXPECT_TRUE(world.engine.GetInput().CursorLocked());
        world.Step();
        EXPECT_EQ(scene.panel->ActiveSelf(), panelShown);
        EXPECT_EQ(world.engine.ActiveScene().Name(), "TestScene");
    }
}

TEST(OptionsMenuReloadTest, ReiniciarNivelWhileTimeIsStoppedGivesAFreshSceneAtNormalTimeWithTheCursorLocked) {
    engine::Log mixerLog;
    engine::AudioMixer mixer(mixerLog);
    OptionsScene scene{&mixer};
    engine::SceneList list;
    list.Add("Inicio", [](engine::Scene&) {});
    list.Add("Ejercicio", [&](engine::Scene& s) { scene.Build(s); });
    TestWorld world([](engine::Scene&) {}, list);
    ASSERT_TRUE(world.engine.LoadSceneNow("Ejercicio"));
    scene.label->text = "cambiado";
    world.engine.SetTimeScale(0.0f);
    world.engine.GetInput().SetCursorLocked(false);

    scene.options->ReiniciarNivel();
    // The load is carried out in this step and runs Build again, so scene.label then points to the
    // new label, not the one set to "cambiado".
    world.Step();
    EXPECT_EQ(world.engine.ActiveScene().Name(), "Ejercicio");
    EXPECT_EQ(scene.label->text, "100%") << "a fresh copy of the scene";
    EXPECT_EQ(world.engine.GetTimeScale(), 1.0f);
    EXPECT_TRUE(world.engine.GetInput().CursorLocked());
    // The reloaded scene runs: its frame time is the real step again.
    world.Step();
    EXPECT_FLOAT_EQ(world.engine.FrameTime(), TestWorld::kStep);
}

}  // namespace
}  // namespace maniobra
