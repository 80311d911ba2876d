#pragma once
#include "engine/net/NetworkBehaviour.h"

namespace engine {

// Keeps its object's world pose the same on every peer: the peer with authority sends it every frame,
// the others set it from what arrives.
class NetworkTransform : public NetworkBehaviour {
public:
    // The authority query: true (the default) gives authority to the host, false to the owner.
    virtual bool OnIsServerAuthoritative() const { return true; }
    // This peer's pose is the one the others take.
    bool CanCommitToTransform() const { return OnIsServerAuthoritative() ? IsServer() : IsOwner(); }
};

}  // namespace engine
