/*
 * Computes each sound sample by sample from its time in seconds, with no state kept between calls,
 * so repeated calls give separate clips with equal samples. Both builders size the buffer from the
 * sample rate, fill it, and rescale it last, so the gains inside the loops set only the balance
 * between the parts, not the final loudness.
 */
#include "scenes/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace scenes {

namespace {

constexpr int kRate = 44100;

void Normalise(std::vector<float>& samples, float peak) {
    float max = 0.0f;
    for (float s : samples)
        max = std::max(max, std::abs(s));
    // An empty or silent buffer stays as it is; dividing by its zero maximum would fill it with
    // NaN.
    if (max <= 0.0f) return;
    for (float& s : samples)
        s *= peak / max;
}

// A fixed noise sequence, so the thunder sounds the same at every start.
class Noise {
public:
    float Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The high half is used because the low bits of such a generator repeat quickly; read as
        // signed and divided by 2^31, it spans -1 to 1.
        return static_cast<float>(static_cast<std::int32_t>(state >> 32)) / 2147483648.0f;
    }

private:
    std::uint64_t state = 0x2545f4914f6cdd1dull;
};

}  // namespace

std::shared_ptr<const engine::SoundClip> MakeClickClip() {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->name = "click";
    clip->sampleRate = kRate;
    const int count = kRate * 60 / 1000;
    clip->samples.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float attack = std::min(1.0f, t / 0.0005f);
        clip->samples[static_cast<std::size_t>(i)] =
            attack * std::exp(-t / 0.008f) * std::sin(2.0f * std::numbers::pi_v<float> * 1800.0f * t);
    }
    Normalise(clip->samples, 0.8f);
    return clip;
}

std::shared_ptr<const engine::SoundClip> MakeThunderClip() {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->name = "thunder";
    clip->sampleRate = kRate;
    const int count = kRate * 35 / 10;
    clip->samples.resize(static_cast<std::size_t>(count));
    Noise noise;
    float rumble = 0.0f;
    float deep = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float white = noise.Next();
        // Two one-pole low-passes: a rumble around 150 Hz and a deeper one under 50 Hz.
        rumble += 0.02f * (white - rumble);
        // A coefficient is about 2 pi times cutoff over kRate: 0.007 * 44100 / 6.28 is about 49
        // Hz, so changing kRate moves both cutoffs.
        deep += 0.007f * (white - deep);
        const float crack = white * std::exp(-t / 0.06f);
        // Rolls: the rumble swells twice while it dies away.
        const float swell = 1.0f + 0.6f * std::sin(2.0f * std::numbers::pi_v<float> * 0.7f * t);
        const float body = std::min(1.0f, t / 0.08f) * std::exp(-t / 1.2f) * swell;
        clip->samples[static_cast<std::size_t>(i)] = 0.35f * crack + body * (4.0f * rumble + 9.0f * deep);
    }
    // Fade the last 100 ms so the end does not click.
    const int fade = kRate / 10;
    // Runs backwards from the end: i = 0 silences the last sample, i = 4409 barely touches its
    // own.
    for (int i = 0; i < fade; ++i)
        clip->samples[static_cast<std::size_t>(count - 1 - i)] *= static_cast<float>(i) / fade;
    Normalise(clip->samples, 0.9f);
    return clip;
}

}  // namespace scenes
