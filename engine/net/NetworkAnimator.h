#pragma once
#include <string>
#include <vector>

#include "engine/net/NetworkBehaviour.h"
#include "engine/render/Animator.h"

namespace engine {

// Keeps the float parameters of `animator` named in `parameters` the same on every peer, like
// NetworkTransform does a pose. The list is scene configuration, the same on every peer: a parameter
// crosses the network as its index in it (at most wire::kMaxParameters; the rest stay local).
class NetworkAnimator : public NetworkBehaviour {
public:
    Ref<Animator> animator;
    std::vector<std::string> parameters;

    // The authority query: true (the default) gives authority to the host, false to the owner.
    virtual bool OnIsServerAuthoritative() const { return true; }
    bool CanCommit() const { return OnIsServerAuthoritative() ? IsServer() : IsOwner(); }
};

}  // namespace engine
