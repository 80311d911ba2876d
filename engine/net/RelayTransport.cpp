/*
 * Stores the relay data for a session in one optional, which either setter fills or replaces and
 * Data reads back.
 */
#include "engine/net/RelayTransport.h"

#include <stdexcept>

namespace engine {

void RelayTransport::SetHostRelayData(const std::string& address, std::uint16_t port,
                                      const wire::Bytes16& allocationId, const wire::Bytes32& key,
                                      const wire::Bytes16& connectionData, bool isSecure) {
    // The values follow the field order of RelayServerData; the ids share a type, so swapping two
    // would still compile.
    data = RelayServerData{address, port, allocationId, key, connectionData, std::nullopt, isSecure};
}

void RelayTransport::SetClientRelayData(const std::string& address, std::uint16_t port,
                                        const wire::Bytes16& allocationId, const wire::Bytes32& key,
                                        const wire::Bytes16& connectionData,
                                        const wire::Bytes16& hostConnectionData, bool isSecure) {
    data = RelayServerData{address, port, allocationId, key, connectionData, hostConnectionData, isSecure};
}

const RelayServerData& RelayTransport::Data() const {
    if (!data) throw std::logic_error("the transport has no relay data");
    // The reference points into this component, so a later setter call changes what it shows.
    return *data;
}

}  // namespace engine
