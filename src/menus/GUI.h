#pragma once
#include "engine/scene/Component.h"

namespace maniobra {

// The head-mounted scene-selection panel (one trainee, two trainees, lobby, quit), and a portal: the
// trainee's volume tagged "Player" entering this object's trigger volume loads the lobby.
class GUI : public engine::Component {
public:
    void UnJugador();
    void DosJugadores();
    void Lobby();
    void Salir();

    void OnOverlapBegin(engine::ContactVolume& other) override;
};

}  // namespace maniobra
