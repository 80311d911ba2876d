#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/NetMessage.h"

namespace engine {

// What a transport needs to reach the relay and claim its slot: the relay's IPv4 address and port, the
// allocation, the slot's key and connection data, and, for a client, the host's connection data.
struct RelayServerData {
    std::string address;
    std::uint16_t port = 0;
    wire::Bytes16 allocationId{};
    wire::Bytes32 key{};
    wire::Bytes16 connectionData{};
    std::optional<wire::Bytes16> hostConnectionData;
    bool isSecure = false;
};

}  // namespace engine
