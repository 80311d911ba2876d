#pragma once
#include "engine/net/NetworkBehaviour.h"

namespace engine {

// On a player object: when it spawns on the peer that owns it, that peer's rig goes to the scene's start
// spot (StartSpots) of the owner's place in the session. The host gives player objects their ids in the
// order the members joined, from 1 for its own, so the place is the id less one.
class TakeStartSpot : public NetworkBehaviour {
public:
    void OnNetworkSpawn() override;
};

}  // namespace engine
