/*
 * Forwards a button event to `audio`, which must be assigned beforehand.
 */
#include "src/menus/SonidoClick.h"

namespace maniobra {

void SonidoClick::playButton() { audio->Play(); }

}  // namespace maniobra
