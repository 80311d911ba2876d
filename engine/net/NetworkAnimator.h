#pragma once
#include "engine/net/NetworkBehaviour.h"
#include "engine/render/Animator.h"

namespace engine {

// Keeps the float parameters of `animator` the same on every peer, like NetworkTransform does a pose.
class NetworkAnimator : public NetworkBehaviour {
public:
    Ref<Animator> animator;

    // The authority query: true (the default) gives authority to the host, false to the owner.
    virtual bool OnIsServerAuthoritative() const { return true; }
    bool CanCommit() const { return OnIsServerAuthoritative() ? IsServer() : IsOwner(); }
};

}  // namespace engine
