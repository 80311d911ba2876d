#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/net/Guid.h"

namespace engine {

// The records the online services hand out, as both sides of the HTTP+JSON protocol hold them. Byte
// fields travel as lowercase hexadecimal; reading a record checks every field's type and size and
// throws ServiceError on anything else.

enum class DataVisibility { Public, Member, Private };

struct DataObject {
    DataVisibility visibility = DataVisibility::Public;
    std::string value;
    // An index the lobby can be searched by (none, or 1 to 5).
    std::optional<int> index;
};

struct Lobby {
    std::string id;
    std::string hostId;
    std::string name;
    int maxPlayers = 0;
    bool isPrivate = false;
    std::vector<std::string> players;
    std::map<std::string, DataObject> data;
};

struct RelayServer {
    std::string ipV4;
    std::uint16_t port = 0;
};

// A relay allocation as its creator (the host) receives it.
struct Allocation {
    Guid allocationId;
    RelayServer relayServer;
    wire::Bytes16 allocationIdBytes{};
    wire::Bytes32 key{};
    wire::Bytes16 connectionData{};
};

// A place in someone else's allocation, as a joiner receives it.
struct JoinAllocation {
    Guid allocationId;
    RelayServer relayServer;
    wire::Bytes16 allocationIdBytes{};
    wire::Bytes32 key{};
    wire::Bytes16 connectionData{};
    wire::Bytes16 hostConnectionData{};
};

void to_json(nlohmann::json& j, const DataObject& v);
void from_json(const nlohmann::json& j, DataObject& v);
void to_json(nlohmann::json& j, const Lobby& v);
void from_json(const nlohmann::json& j, Lobby& v);
void to_json(nlohmann::json& j, const RelayServer& v);
void from_json(const nlohmann::json& j, RelayServer& v);
void to_json(nlohmann::json& j, const Allocation& v);
void from_json(const nlohmann::json& j, Allocation& v);
void to_json(nlohmann::json& j, const JoinAllocation& v);
void from_json(const nlohmann::json& j, JoinAllocation& v);

}  // namespace engine
