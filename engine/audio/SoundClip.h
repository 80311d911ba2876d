#pragma once
#include <string>
#include <vector>

namespace engine {

// A sound as mono samples in [-1, 1] at `sampleRate` per second. Plain data: the mixer converts it to the
// device's format when a source first plays it.
struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float LengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace engine
