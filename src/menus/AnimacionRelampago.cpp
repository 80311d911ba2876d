/*
 * Scales the source's current volume before playing: from 0.2, successive plays use 0.5, then 1.
 */
#include "src/menus/AnimacionRelampago.h"

namespace maniobra {

void AnimacionRelampago::PlaySound() {
    engine::SoundSource& source = *audioSource;
    source.SetVolume(source.Volume() * volumeMultiplier);
    source.Play();
}

}  // namespace maniobra
