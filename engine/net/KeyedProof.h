#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/net/NetMessage.h"

namespace engine {

// The relay's proof that a peer holds its slot's key without the key ever crossing the network:
// HMAC-SHA256 under the key over the relay's nonce, the allocation id and the slot's connection data.
class KeyedProof {
public:
    static wire::Bytes32 Compute(std::span<const std::uint8_t> key, const wire::Bytes16& nonce,
                                 const wire::Bytes16& allocationId, const wire::Bytes16& connectionData);
    // Constant time in the contents, so a wrong proof tells nothing about the right one.
    static bool Matches(const wire::Bytes32& a, const wire::Bytes32& b);
    // Bytes from the system's cryptographic generator (keys, nonces, tokens, ids).
    static void FillRandom(std::span<std::uint8_t> out);
};

}  // namespace engine
