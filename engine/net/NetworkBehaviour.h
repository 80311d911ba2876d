#pragma once
#include "engine/net/NetworkObject.h"
#include "engine/scene/Component.h"

namespace engine {

class NetworkManager;

// A component of a networked object (on its root or below it): reads the object's owner flag and is
// told when the object spawns.
class NetworkBehaviour : public Component {
public:
    // The networked object this component belongs to: the nearest NetworkObject on its object or above.
    Ref<NetworkObject> GetNetworkObject() const;
    // False while the component belongs to no spawned networked object.
    bool IsOwner() const;
    // This process hosts the session.
    bool IsServer() const;

    // Called once by the network manager when the object has spawned (ids and owner set), through the
    // engine's guard. Overrides call the base first.
    virtual void OnNetworkSpawn() {}

private:
    friend class NetworkManager;
    // Set by the manager when the object spawns, so that the owner flag is read without a walk up.
    Ref<NetworkObject> spawnedObject;
};

}  // namespace engine
