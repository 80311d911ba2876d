/*
 * Plays mono clips through SDL_mixer, with volumes set per channel and for the whole mix. Play
 * opens the device on first use, converts the clip into a chunk of its own, and gives it an idle
 * channel. Volume changes reach the audio thread through the shared channelGains array, which
 * ApplyGain reads while mixing. A caller keeps the returned channel number together with its
 * handle, because later calls act on a channel only while its handle matches.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/audio/SoundClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kDeviceChannels = 2;

// SDL_mixer is one per process: the mixer that opened the device, and the gain of each channel, which
// the audio thread reads while it mixes.
AudioMixer* deviceOwner = nullptr;
std::atomic<float> channelGains[AudioMixer::kChannels];

// Scales one mixed block in place. The gain is read once, so a whole block shares it. Gains above
// 1 are possible, hence the clamp before the cast: a sample of 20000 at gain 2 becomes 40000 and
// is stored as 32767.
void ApplyGain(int channel, void* stream, int length, void*) {
    if (channel < 0 || channel >= AudioMixer::kChannels) return;
    const float gain = channelGains[channel].load(std::memory_order_relaxed);
    auto* samples = static_cast<Sint16*>(stream);
    const int count = length / static_cast<int>(sizeof(Sint16));
    for (int i = 0; i < count; ++i) {
        const float v = std::round(static_cast<float>(samples[i]) * gain);
        samples[i] = static_cast<Sint16>(std::clamp(v, -32768.0f, 32767.0f));
    }
}

// The clip as a chunk in the device's format: 16-bit stereo at the device rate (linear resampling).
Mix_Chunk* MakeChunk(const SoundClip& clip) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
    // Source samples per output frame: a clip at half the device rate has ratio 0.5, so 100
    // samples become 200 frames.
    const double ratio = static_cast<double>(clip.sampleRate) / AudioMixer::kDeviceRate;
    const auto frames = static_cast<std::size_t>(static_cast<double>(clip.samples.size()) / ratio);
    if (frames == 0) return nullptr;
    const std::size_t bytes = frames * kDeviceChannels * sizeof(Sint16);
    auto* data = static_cast<Sint16*>(SDL_malloc(bytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!data || !chunk) {
        SDL_free(data);
        SDL_free(chunk);
        return nullptr;
    }
    for (std::size_t f = 0; f < frames; ++f) {
        const double at = static_cast<double>(f) * ratio;
        const auto i = static_cast<std::size_t>(at);
        // Both indices are held at the last sample. With 100 samples at ratio 0.5, frame 199 falls
        // at 99.5, whose right neighbour 100 does not exist, so the last sample is repeated.
        const float a = clip.samples[std::min(i, clip.samples.size() - 1)];
        const float b = clip.samples[std::min(i + 1, clip.samples.size() - 1)];
        const float v = a + (b - a) * static_cast<float>(at - static_cast<double>(i));
        const auto s = static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        data[f * kDeviceChannels] = s;
        data[f * kDeviceChannels + 1] = s;
    }
    // Tells Mix_FreeChunk to free the sample buffer along with the chunk, which is why both come
    // from SDL_malloc.
    chunk->allocated = 1;
    chunk->abuf = reinterpret_cast<Uint8*>(data);
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

}  // namespace

AudioMixer* AudioMixer::Find(Engine& engine) { return engine.GetServices().Find<AudioMixer>(); }

AudioMixer& AudioMixer::Of(Engine& engine) {
    if (AudioMixer* found = Find(engine)) return *found;
    return engine.GetServices().Emplace<AudioMixer>(engine.GetLog());
}

AudioMixer::AudioMixer(Log& log, std::map<std::string, float, std::less<>> parameters)
    : log(&log), parameters(std::move(parameters)) {}

AudioMixer::~AudioMixer() { CloseDevice(); }

// An unknown name is refused, not added. A change also reaches sounds that are already playing.
bool AudioMixer::SetFloat(std::string_view name, float value) {
    const auto it = parameters.find(name);
    if (it == parameters.end()) return false;
    it->second = value;
    ApplyGains();
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    const auto it = parameters.find(name);
    if (it == parameters.end()) return std::nullopt;
    return it->second;
}

// Converts decibels to a linear factor: -20 gives 0.1, 0 gives 1. Without the parameter the gain
// is 1. The negated comparison also turns NaN into silence.
float AudioMixer::MasterGain() const {
    const auto it = parameters.find("MasterVolume");
    if (it == parameters.end()) return 1.0f;
    const float db = it->second;
    if (!(db > kSilenceDb)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

// A failure is remembered, so later plays return at once and do not repeat the warning.
bool AudioMixer::OpenDevice() {
    if (deviceOpen) return true;
    if (deviceFailed) return false;
    if (deviceOwner) {
        deviceFailed = true;
        log->Warning("sound: the audio device is held by another mixer; this one stays silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        deviceFailed = true;
        log->Warning(std::string("sound: no audio (") + SDL_GetError() + "); sounds are silent");
        return false;
    }
    if (Mix_OpenAudioDevice(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, 1024, nullptr, 0) != 0) {
        deviceFailed = true;
        log->Warning(std::string("sound: no audio device (") + Mix_GetError() + "); sounds are silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    deviceOwner = this;
    deviceOpen = true;
    return true;
}

void AudioMixer::CloseDevice() {
    if (!deviceOpen) return;
    // Playback halts before the chunks are freed, because the audio thread reads from them.
    Mix_HaltChannel(-1);
    for (int c = 0; c < kChannels; ++c)
        Release(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOwner = nullptr;
    deviceOpen = false;
    deviceFailed = false;
}

// A finished sound keeps its chunk until its channel is reused, stopped or closed.
void AudioMixer::Release(int channel) {
    Channel& c = channels[channel];
    if (c.chunk) Mix_FreeChunk(c.chunk);
    c = {};
}

void AudioMixer::ApplyGains() {
    const float master = MasterGain();
    for (int c = 0; c < kChannels; ++c)
        channelGains[c].store(channels[c].volume * master, std::memory_order_relaxed);
}

int AudioMixer::Play(const SoundClip& clip, float volume, const void* handle) {
    if (!OpenDevice()) return -1;
    Mix_Chunk* chunk = MakeChunk(clip);
    if (!chunk) return -1;
    // The gain is set before the channel starts, so the first mixed block already has it.
    int channel = -1;
    // With all channels busy the new sound is dropped; none that is playing gets cut off.
    for (int c = 0; c < kChannels; ++c) {
        if (!Mix_Playing(c)) {
            channel = c;
            break;
        }
    }
    if (channel < 0) {
        Mix_FreeChunk(chunk);
        return -1;
    }
    Release(channel);
    channels[channel] = {handle, volume, chunk};
    channelGains[channel].store(volume * MasterGain(), std::memory_order_relaxed);
    // SDL_mixer's own volume stays at full, leaving the scaling to ApplyGain.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    // Effects end with the channel's play, so each play registers its own.
    Mix_RegisterEffect(channel, ApplyGain, nullptr, nullptr);
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        log->Warning(std::string("sound: cannot play \"") + clip.name + "\" (" + Mix_GetError() + ")");
        Release(channel);
        return -1;
    }
    return channel;
}

// Channel numbers are reused: if another caller's sound has since taken channel 3, a late Stop
// with the old handle leaves it alone.
void AudioMixer::Stop(int channel, const void* handle) {
    if (!deviceOpen || channel < 0 || channel >= kChannels || channels[channel].handle != handle) return;
    Mix_HaltChannel(channel);
    Release(channel);
}

void AudioMixer::SetChannelVolume(int channel, float volume, const void* handle) {
    if (channel < 0 || channel >= kChannels || channels[channel].handle != handle) return;
    // Kept in the slot too, so that a later master change multiplies the new volume.
    channels[channel].volume = volume;
    channelGains[channel].store(volume * MasterGain(), std::memory_order_relaxed);
}

// The handle stays in the slot after a sound ends, so a match alone does not mean it is still
// playing.
bool AudioMixer::IsPlaying(int channel, const void* handle) const {
    return deviceOpen && channel >= 0 && channel < kChannels && channels[channel].handle == handle &&
           Mix_Playing(channel) != 0;
}

}  // namespace engine
