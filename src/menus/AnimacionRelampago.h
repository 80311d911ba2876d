#pragma once
#include "engine/audio/SoundSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace maniobra {

// The lightning animation's thunder. Every play multiplies the source's volume by `volumeMultiplier`
// and never resets it: the volume grows play after play, up to the source's own bound of 1.
class AnimacionRelampago : public engine::Component {
public:
    engine::Ref<engine::SoundSource> audioSource;
    float volumeMultiplier = 2.5f;

    // Bound to an event of the lightning animation.
    void PlaySound();
};

}  // namespace maniobra
