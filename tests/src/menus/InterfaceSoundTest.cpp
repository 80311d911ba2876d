/*
 * Checks how the thunder and click sounds start and how loud the thunder gets, on sound sources
 * that play through a mixer. The fixture gives the mixer a log of its own, apart from the world's,
 * so audio errors and missing-source errors are counted separately.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "TestWorld.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Scene.h"
#include "scenes/SoundClips.h"
#include "src/menus/AnimacionRelampago.h"
#include "src/menus/SonidoClick.h"

namespace maniobra {
namespace {

using testing_support::TestWorld;

struct InterfaceSoundTest : ::testing::Test {
    // Order matters: world comes last, since its builder stores the mixer's address in the
    // sources, and is destroyed first, so the mixer outlives them.
    engine::Log mixerLog;
    engine::AudioMixer mixer{mixerLog};
    engine::SoundSource* thunder = nullptr;
    engine::SoundSource* click = nullptr;
    AnimacionRelampago* lightning = nullptr;
    SonidoClick* button = nullptr;
    TestWorld world{[this](engine::Scene& s) {
        engine::SceneObject& sky = s.CreateObject("Relampago");
        thunder = &sky.AddComponent<engine::SoundSource>();
        thunder->clip = scenes::MakeThunderClip();
        thunder->output = &mixer;
        thunder->SetVolume(0.1f);
        lightning = &sky.AddComponent<AnimacionRelampago>();
        lightning->audioSource = *thunder;
        engine::SceneObject& menu = s.CreateObject("Menu");
        click = &menu.AddComponent<engine::SoundSource>();
        click->clip = scenes::MakeClickClip();
        click->output = &mixer;
        button = &menu.AddComponent<SonidoClick>();
        button->audio = *click;
    }};
};

TEST_F(InterfaceSoundTest, EveryThunderIsLouderUntilTheSourcesBoundOfOne) {
    // From 0.1, the default multiplier gives 0.1 x 2.5 = 0.25, then 0.625; the next product,
    // 1.5625, is cut to 1.
    const float expected[] = {0.25f, 0.625f, 1.0f, 1.0f};
    for (const float volume : expected) {
        lightning->PlaySound();
        EXPECT_FLOAT_EQ(thunder->Volume(), volume);
        EXPECT_TRUE(thunder->IsPlaying());
    }
}

TEST_F(InterfaceSoundTest, TheMultiplierIsTheScenesToSet) {
    // Two plays give 0.1 x 0.5 x 0.5 = 0.025.
    lightning->volumeMultiplier = 0.5f;
    lightning->PlaySound();
    lightning->PlaySound();
    EXPECT_FLOAT_EQ(thunder->Volume(), 0.025f);
}

// Sound runs in real time, not in world steps, so the test polls for at most about 100 x 10 ms,
// one second.
TEST_F(InterfaceSoundTest, TheClickPlaysAndEnds) {
    button->playButton();
    EXPECT_TRUE(click->IsPlaying());
    EXPECT_FALSE(thunder->IsPlaying());
    // The click lasts 60 ms of real time on the audio device.
    for (int i = 0; i < 100 && click->IsPlaying(); ++i)
        SDL_Delay(10);
    EXPECT_FALSE(click->IsPlaying());
    EXPECT_EQ(mixerLog.ErrorCount(), 0u);
    EXPECT_EQ(mixerLog.WarningCount(), 0u) << "the tests' dummy driver is a device";
}

TEST_F(InterfaceSoundTest, AMissingSourceIsAConfigurationError) {
    engine::SceneObject& other = world.Scene().CreateObject("Otro");
    auto& lonely = other.AddComponent<AnimacionRelampago>();
    auto& mute = other.AddComponent<SonidoClick>();
    // The test makes these calls itself, so it wraps them in Guard, which turns each failure into
    // a logged error.
    world.engine.Guard(lonely, [&] { lonely.PlaySound(); });
    world.engine.Guard(mute, [&] { mute.playButton(); });
    EXPECT_EQ(world.Log().ErrorCount(), 2u);
}

}  // namespace
}  // namespace maniobra
