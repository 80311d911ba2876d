#pragma once
#include "engine/scene/Component.h"

namespace maniobra {

// The portal of the online mode's door: a volume tagged "PuertaOnline" entering this object's trigger
// volume loads "LobbyScenePostOnline" and sets `online`.
class ErrorOnlineBoton : public engine::Component {
public:
    bool online = false;

    void Lobby();

    void OnOverlapBegin(engine::ContactVolume& other) override;
};

}  // namespace maniobra
