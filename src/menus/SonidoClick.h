#pragma once
#include "engine/audio/SoundSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace maniobra {

// The click of the interface's buttons.
class SonidoClick : public engine::Component {
public:
    engine::Ref<engine::SoundSource> audio;

    void playButton();
};

}  // namespace maniobra
