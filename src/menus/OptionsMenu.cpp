#include "src/menus/OptionsMenu.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace maniobra {

namespace {

// Truncation toward zero; outside the 32-bit range (which a float cannot convert to) the nearest bound,
// and NaN as 0.
std::int32_t TruncateToInt32(float value) {
    if (value != value) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace

void OptionsMenu::ChangeAudioVolume(float value) {
    if (!audioMixer) throw engine::MissingReference("options menu without an audio mixer");
    // A mixer without the parameter keeps its volume; the label is still updated.
    audioMixer->SetFloat("MasterVolume", value);
    const float difference = value - minValue;
    const float range = maxValue - minValue;
    const float quotient = difference / range;
    const float percentage = quotient * 100.0f;
    volumeText->text = std::to_string(TruncateToInt32(percentage)) + "%";
}

void OptionsMenu::ReiniciarNivel() {
    engine::Engine& engine = GetEngine();
    engine.LoadScene(engine.ActiveSceneIndex());
    engine.GetInput().SetCursorLocked(true);
    engine.SetTimeScale(1.0f);
}

void OptionsMenu::BackToGame() {
    engine::Engine& engine = GetEngine();
    engine.GetInput().SetCursorLocked(true);
    engine.SetTimeScale(1.0f);
}

}  // namespace maniobra
