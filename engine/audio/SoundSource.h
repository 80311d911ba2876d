#pragma once
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioMixer;

// A sound source on a scene object: a clip, a volume and play, through the process's mixer (`output`,
// set when the scene is built). The volume is kept in [0, 1], the platform's range: a larger value is
// stored as 1. Play starts the clip from its beginning, cutting the previous play of this source short.
class SoundSource : public Component {
public:
    std::shared_ptr<const SoundClip> clip;
    AudioMixer* output = nullptr;

    float Volume() const { return volume; }
    void SetVolume(float value);

    // Raises MissingReference without a clip or a mixer.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnDestroy() override { Stop(); }

private:
    float volume = 1.0f;
    int channel = -1;
};

}  // namespace engine
