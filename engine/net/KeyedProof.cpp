/*
 * Computes and compares the HMAC-SHA256 proofs of the relay handshake and draws random bytes,
 * through OpenSSL; a failure in the library becomes a std::runtime_error, not a result the caller
 * could mistake for a good one.
 */
#include "engine/net/KeyedProof.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace engine {

wire::Bytes32 KeyedProof::Compute(std::span<const std::uint8_t> key, const wire::Bytes16& nonce,
                                  const wire::Bytes16& allocationId, const wire::Bytes16& connectionData) {
    // Three 16-byte fields fill the 48 bytes exactly, at offsets 0, 16 and 32. Both sides must
    // keep this order to arrive at the same proof.
    std::uint8_t message[48];
    std::copy(nonce.begin(), nonce.end(), message);
    std::copy(allocationId.begin(), allocationId.end(), message + 16);
    std::copy(connectionData.begin(), connectionData.end(), message + 32);
    wire::Bytes32 out{};
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message, sizeof message, out.data(),
              &size) ||
        size != out.size())
        throw std::runtime_error("keyed proof failed");
    return out;
}

bool KeyedProof::Matches(const wire::Bytes32& a, const wire::Bytes32& b) {
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

void KeyedProof::FillRandom(std::span<std::uint8_t> out) {
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
        throw std::runtime_error("no random bytes from the system");
}

}  // namespace engine
