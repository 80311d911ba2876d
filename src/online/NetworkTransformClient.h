#pragma once
#include "engine/net/NetworkTransform.h"

namespace maniobra {

// A synchronised transform whose owner, not the host, has authority.
class NetworkTransformClient : public engine::NetworkTransform {
public:
    bool OnIsServerAuthoritative() const override { return false; }
};

}  // namespace maniobra
