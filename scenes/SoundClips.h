#pragma once
#include <memory>

#include "engine/audio/SoundClip.h"

namespace scenes {

// The project's own sounds, synthesised when a scene is built (no sound files).
// A button click: 60 ms, a 1.8 kHz tone struck and damped, peak 0.8.
std::shared_ptr<const engine::SoundClip> MakeClickClip();
// A thunder roll: 3.5 s of low rumbling noise with a sharp crack at the start, peak 0.9.
std::shared_ptr<const engine::SoundClip> MakeThunderClip();

}  // namespace scenes
