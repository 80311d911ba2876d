/*
 * When a player object spawns on its owner's peer, derives the place from the network id and has
 * StartSpots move the rig.
 */
#include "engine/net/TakeStartSpot.h"

#include "engine/core/Engine.h"
#include "engine/net/NetworkObject.h"
#include "engine/net/StartSpots.h"

namespace engine {

void TakeStartSpot::OnNetworkSpawn() {
    NetworkBehaviour::OnNetworkSpawn();
    // Other players' objects must not move this peer's rig.
    if (!IsOwner()) return;
    const Ref<StartSpots> spots = GetScene().FindComponent<StartSpots>();
    if (!spots) {
        GetEngine().GetLog().Error("TakeStartSpot on \"" + Object().Name() +
                                   "\": no StartSpots in the scene");
        return;
    }
    spots->Place(GetNetworkObject()->NetworkObjectId() - 1);
}

}  // namespace engine
