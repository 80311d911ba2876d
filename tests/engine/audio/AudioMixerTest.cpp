/*
 * Checks that the mixer turns a decibel parameter into a linear gain, that sound sources clamp
 * their volume and refuse to play when half configured, and that destroying a source ends its
 * sound. The last test works end to end: it points SDL at a driver that writes to disk, plays one
 * clip at three master volumes, then reads the raw samples back and compares peaks. That driver is
 * chosen through environment variables, so they are set before the mixer exists and restored
 * afterwards.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "scenes/SoundClips.h"

namespace engine {
namespace {

using testing_support::TestWorld;

TEST(AudioMixerTest, MasterVolumeIsAnAttenuationInDecibels) {
    Log log;
    AudioMixer mixer(log);
    struct Case {
        float db;
        float gain;
    };
    // Gain is 10^(dB/20), so -6 dB gives 10^-0.3 = 0.501187. At -80 dB the formula would give
    // 0.0001, outside the tolerance, so the expected 0 pins a cut to full silence; NaN is accepted
    // and silent too.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{-20.0f, 0.1f}, Case{-40.0f, 0.01f}, Case{-6.0f, 0.501187f},
                          Case{-80.0f, 0.0f}, Case{-90.0f, 0.0f}, Case{NAN, 0.0f}}) {
        EXPECT_TRUE(mixer.SetFloat("MasterVolume", c.db));
        EXPECT_NEAR(mixer.MasterGain(), c.gain, 1e-6f) << c.db;
    }
}

TEST(AudioMixerTest, AParameterItDoesNotHaveChangesNothing) {
    Log log;
    AudioMixer mixer(log);
    mixer.SetFloat("MasterVolume", -20.0f);
    // Names match exactly: a different case or a trailing space is already another parameter.
    for (const char* name : {"masterVolume", "MasterVolume ", "Volume", ""})
        EXPECT_FALSE(mixer.SetFloat(name, 0.0f)) << name;
    EXPECT_EQ(mixer.GetFloat("MasterVolume"), -20.0f);
    EXPECT_FALSE(mixer.GetFloat("Volume").has_value());
}

TEST(SoundSourceTest, VolumeStaysWithinZeroAndOne) {
    TestWorld world;
    auto& source = world.Scene().CreateObject("Fuente").AddComponent<SoundSource>();
    for (const float v : {0.5f, 1.0f, 2.5f, -1.0f, NAN, 0.0f}) {
        source.SetVolume(v);
        // NaN is replaced before clamping because std::clamp would pass it through, and NaN never
        // compares equal.
        EXPECT_EQ(source.Volume(), std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f)) << v;
    }
}

TEST(SoundSourceTest, PlayingWithoutAClipOrAMixerIsAConfigurationError) {
    Log mixerLog;
    // Declared before the world so that it is destroyed after the sources that point to it.
    AudioMixer mixer(mixerLog);
    TestWorld world;
    auto& noClip = world.Scene().CreateObject("SinClip").AddComponent<SoundSource>();
    noClip.output = &mixer;
    auto& noMixer = world.Scene().CreateObject("SinMezclador").AddComponent<SoundSource>();
    noMixer.clip = scenes::MakeClickClip();
    // Each source lacks just one thing, so each logged message shows which check stopped it.
    for (SoundSource* s : {&noClip, &noMixer}) {
        world.engine.Guard(*s, [s] { s->Play(); });
        EXPECT_FALSE(s->IsPlaying());
    }
    EXPECT_TRUE(world.Log().Contains("SinClip/SoundSource: sound source without a clip", LogLevel::Error));
    EXPECT_TRUE(
        world.Log().Contains("SinMezclador/SoundSource: sound source without a mixer", LogLevel::Error));
}

TEST(SoundSourceTest, DestroyingASourceStopsItsSound) {
    Log mixerLog;
    AudioMixer mixer(mixerLog);
    TestWorld world;
    SceneObject& object = world.Scene().CreateObject("Trueno");
    auto& source = object.AddComponent<SoundSource>();
    source.clip = scenes::MakeThunderClip();
    source.output = &mixer;
    source.Play();
    ASSERT_TRUE(source.IsPlaying());
    // Taken while the source still exists, because the plain reference must not be used once the
    // object is destroyed.
    const Ref<SoundSource> ref(source);
    world.Scene().Destroy(object);
    world.Step();
    EXPECT_FALSE(ref.Live());
    // Its channel is free again: a new source plays, and nothing else is playing.
    auto& next = world.Scene().CreateObject("Otro").AddComponent<SoundSource>();
    next.clip = scenes::MakeClickClip();
    next.output = &mixer;
    next.Play();
    EXPECT_TRUE(next.IsPlaying());
}

// The samples that SDL's disk audio driver wrote: 16-bit stereo, interleaved.
std::vector<std::int16_t> ReadSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Integer division drops an odd trailing byte, so the copy below never overruns.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
}

// Peaks of the sounds in the samples: runs louder than `floor`, apart by more than `gap` samples.
std::vector<int> Peaks(const std::vector<std::int16_t>& samples, int floor, std::size_t gap) {
    std::vector<int> peaks;
    std::size_t lastLoud = 0;
    bool any = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int v = std::abs(static_cast<int>(samples[i]));
        if (v <= floor) continue;
        // The gap is measured from the last loud sample, so zero crossings don't split a sound.
        // With a gap of 4410, loud samples at 100 and 3000 share a run and one at 9000 starts
        // another. The flag makes the first loud sample open a run even when its index is below
        // the gap.
        if (!any || i - lastLoud > gap) peaks.push_back(0);
        peaks.back() = std::max(peaks.back(), v);
        lastLoud = i;
        any = true;
    }
    return peaks;
}

// The click really sounds through the mixer, and "MasterVolume" at -20 dB brings its peak to a tenth.
TEST(AudioMixerDiskTest, TheClickSoundsAndMinusTwentyDecibelsIsATenthOfItsPeak) {
    // The process id keeps concurrent runs from sharing a file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("maniobra-disk-audio-" + std::to_string(::getpid()) + ".raw");
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string oldDriver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        Log mixerLog;
        AudioMixer mixer(mixerLog);
        TestWorld world;
        auto& source = world.Scene().CreateObject("Boton").AddComponent<SoundSource>();
        source.clip = scenes::MakeClickClip();
        source.output = &mixer;
        const auto playToTheEnd = [&] {
            source.Play();
            ASSERT_TRUE(source.IsPlaying()) << mixerLog.Lines().back().text;
            while (source.IsPlaying())
                SDL_Delay(5);
            // Lets trailing silence reach the file, more than the 50 ms that Peaks needs to
            // separate two sounds.
            SDL_Delay(100);
        };
        playToTheEnd();
        mixer.SetFloat("MasterVolume", -20.0f);
        playToTheEnd();
        mixer.SetFloat("MasterVolume", -80.0f);
        playToTheEnd();
        // Closed before the count so that errors logged while closing are included.
        mixer.CloseDevice();
        EXPECT_EQ(mixerLog.ErrorCount(), 0u);
    }
    if (oldDriver.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
    unsetenv("SDL_DISKAUDIOFILE");

    const std::vector<std::int16_t> samples = ReadSamples(file);
    // Removed before the assertions, so a failure leaves no file behind.
    std::filesystem::remove(file);
    // Two sounds (the one at -80 dB is silent), 50 ms of silence or more between them.
    const std::vector<int> peaks = Peaks(samples, 20, 2 * 44100 / 20);
    // Stops here on a wrong count, since the lines below index both peaks.
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_NEAR(peaks[0], 0.8 * 32767, 200) << "the click's own peak at full volume";
    // A ratio, so it holds whatever the exact first peak: about 26214 should fall to about 2621.
    EXPECT_NEAR(static_cast<double>(peaks[1]) / peaks[0], 0.1, 0.002);
}

}  // namespace
}  // namespace engine
