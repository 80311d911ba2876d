#pragma once
#include "engine/net/NetworkAnimator.h"

namespace maniobra {

// A synchronised animator whose owner, not the host, has authority.
class NetwokAnimatorClient : public engine::NetworkAnimator {
public:
    bool OnIsServerAuthoritative() const override { return false; }
};

}  // namespace maniobra
