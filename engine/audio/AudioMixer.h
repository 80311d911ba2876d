#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class Engine;
class Log;
struct SoundClip;

// The one sound mixer of the process, on SDL2_mixer. Every SoundSource plays through it. Its exposed
// parameter "MasterVolume" is an attenuation in decibels applied to everything it plays: 0 dB is full
// volume, -20 dB a tenth of the amplitude, -80 dB and below silence.
//
// The audio device is opened on the first play, with SDL's driver of choice (SDL_AUDIODRIVER, e.g.
// "dummy" or "disk"). Without a device (no sound card) a warning is logged once and sounds are silent;
// everything else works as usual. Main thread only.
class AudioMixer {
public:
    static constexpr int kChannels = 32;
    static constexpr int kDeviceRate = 44100;
    static constexpr float kSilenceDb = -80.0f;

    // `parameters`: the exposed parameters and their start values.
    explicit AudioMixer(Log& log,
                        std::map<std::string, float, std::less<>> parameters = {{"MasterVolume", 0.0f}});
    // The engine's mixer, or null before anything asked for it.
    static AudioMixer* Find(Engine& engine);
    // The engine's mixer, made (with the engine's log) on the first call; it outlives every scene load.
    static AudioMixer& Of(Engine& engine);

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer();

    // Sets an exposed parameter. False, and nothing changes, when the mixer has no parameter of that name.
    bool SetFloat(std::string_view name, float value);
    std::optional<float> GetFloat(std::string_view name) const;
    // Amplitude factor of "MasterVolume": 10^(dB / 20), 0 at kSilenceDb and below; 1 without it.
    float MasterGain() const;

    // --- Used by SoundSource.
    // Plays `clip` at `volume` (0..1) and returns its channel, or -1 when nothing sounds (no device, all
    // channels busy). `handle` names the caller, so that it can stop or re-level its own channel only.
    int Play(const SoundClip& clip, float volume, const void* handle);
    void Stop(int channel, const void* handle);
    void SetChannelVolume(int channel, float volume, const void* handle);
    bool IsPlaying(int channel, const void* handle) const;
    // Whether the audio device is open.
    bool DeviceOpen() const { return deviceOpen; }
    // Closes the device (stopping every sound), so that the next play opens it again with the driver the
    // environment names then.
    void CloseDevice();

private:
    struct Channel {
        const void* handle = nullptr;
        float volume = 0.0f;
        Mix_Chunk* chunk = nullptr;
    };
    bool OpenDevice();
    void ApplyGains();
    void Release(int channel);

    Log* log;
    std::map<std::string, float, std::less<>> parameters;
    Channel channels[kChannels];
    bool deviceOpen = false;
    bool deviceFailed = false;
};

}  // namespace engine
