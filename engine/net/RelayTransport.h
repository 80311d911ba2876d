#pragma once
#include <optional>
#include <string>

#include "engine/net/RelayServerData.h"
#include "engine/scene/Component.h"

namespace engine {

// The transport of the scene's network session: holds the relay data that the network manager connects
// with when it starts. Given once before the start, as host (no host connection data) or as client.
class RelayTransport : public Component {
public:
    void SetHostRelayData(const std::string& address, std::uint16_t port, const wire::Bytes16& allocationId,
                          const wire::Bytes32& key, const wire::Bytes16& connectionData, bool isSecure);
    void SetClientRelayData(const std::string& address, std::uint16_t port, const wire::Bytes16& allocationId,
                            const wire::Bytes32& key, const wire::Bytes16& connectionData,
                            const wire::Bytes16& hostConnectionData, bool isSecure);
    // Throws std::logic_error when no relay data was given.
    const RelayServerData& Data() const;

private:
    std::optional<RelayServerData> data;
};

}  // namespace engine
