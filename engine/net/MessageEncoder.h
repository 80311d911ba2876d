#pragma once
#include <cstdint>
#include <vector>

#include "engine/net/NetMessage.h"

namespace engine {

// The wire form of a message (see NetMessage.h). Throws std::length_error when a field is over the
// limits the decoder enforces, so nothing we send can be one the other side drops as malformed.
class MessageEncoder {
public:
    static std::vector<std::uint8_t> Encode(const NetMessage& message);
};

}  // namespace engine
