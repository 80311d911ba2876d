#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"

namespace engine {
class AudioMixer;
}

namespace maniobra {

// The options panel: the master volume slider with its percentage label, a restart of the current scene
// and the return to the running exercise. It never stops time or frees the cursor itself.
class OptionsMenu : public engine::Component {
public:
    // The process's mixer, with its exposed parameter "MasterVolume".
    engine::AudioMixer* audioMixer = nullptr;
    engine::Ref<engine::TextLabel> volumeText;

    // Bound to the volume slider: `value` is in the mixer parameter's own unit (dB).
    void ChangeAudioVolume(float value);
    // Reloads the active scene, locks the cursor, normal time.
    void ReiniciarNivel();
    // Locks the cursor, normal time; the panel stays as it is.
    void BackToGame();

private:
    // The volumes shown as 0 % and 100 %.
    float minValue = -80.0f;
    float maxValue = 0.0f;
};

}  // namespace maniobra
