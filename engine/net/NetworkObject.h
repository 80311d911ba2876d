#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {

// The root of a networked object: the id the network knows it by (a value that crosses the network,
// given by the host) and its owner, the relay connection id of the peer whose state it carries.
// Set by the network manager when it spawns the object.
class NetworkObject : public Component {
public:
    std::uint32_t NetworkObjectId() const { return networkObjectId; }
    std::uint32_t OwnerClientId() const { return ownerClientId; }
    // True on the peer that owns the object.
    bool IsOwner() const { return isOwner; }
    bool IsSpawned() const { return spawned; }

private:
    friend class NetworkManager;
    std::uint32_t networkObjectId = 0;
    std::uint32_t ownerClientId = 0;
    bool isOwner = false;
    bool spawned = false;
};

}  // namespace engine
