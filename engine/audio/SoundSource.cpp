/*
 * Plays a clip on at most one mixer channel at a time, passing its own address as the handle with
 * each call.
 */
#include "engine/audio/SoundSource.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/MissingReference.h"

namespace engine {

void SoundSource::SetVolume(float value) {
    volume = value > 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN too goes to 0
    if (output) output->SetChannelVolume(channel, volume, this);
}

void SoundSource::Play() {
    if (!clip) throw MissingReference("sound source without a clip");
    if (!output) throw MissingReference("sound source without a mixer");
    // Done before channel is overwritten, since the old number is needed to stop the earlier
    // sound.
    Stop();
    channel = output->Play(*clip, volume, this);
}

void SoundSource::Stop() {
    if (output && channel >= 0) output->Stop(channel, this);
    channel = -1;
}

bool SoundSource::IsPlaying() const { return output && output->IsPlaying(channel, this); }

}  // namespace engine
