#pragma once
#include "engine/scene/Component.h"

namespace maniobra {

// The panel and portal of the lobby that follows the online mode: the trainee's volume tagged "Player"
// entering this object's trigger volume loads "LobbyScenePostOnline".
class GUI2 : public engine::Component {
public:
    void Lobby();

    void OnOverlapBegin(engine::ContactVolume& other) override;
};

}  // namespace maniobra
