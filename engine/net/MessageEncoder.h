#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/net/NetMessage.h"

namespace engine {

// The wire form of a message (see NetMessage.h). Throws std::length_error when a field is over the
// limits the decoder enforces, so nothing we send can be one the other side drops as malformed.
class MessageEncoder {
public:
    static std::vector<std::uint8_t> Encode(const NetMessage& message);
    // Turns a decoded Forward message's bytes, in place, into the Delivered message that carries the same
    // payload from `source`: what the relay passes on, without encoding it again for every member.
    static void ForwardToDelivered(std::span<std::uint8_t> forward, std::uint32_t source);
};

}  // namespace engine
