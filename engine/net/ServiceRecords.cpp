/*
 * Converts the lobby and relay records to and from JSON through to_json and from_json overloads
 * that nlohmann/json finds by argument type, so a nested record converts along with its owner.
 * Writing builds the object without checks. Reading tests presence, type and size, partly in
 * shared helpers, and ends in Malformed when a test fails. Members are filled one after another,
 * so a read that throws midway leaves the target partly overwritten.
 */
#include "engine/net/ServiceRecords.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/net/ServiceError.h"

namespace engine {
namespace {

using nlohmann::json;

// Passes 0 where a refusal would carry an HTTP status. Because it does not return, the readers can
// use a value straight after the check that guards it.
[[noreturn]] void Malformed(const std::string& what) { throw ServiceError(0, "malformed record: " + what); }

// The result refers into `j` and must not outlive it. Checking first makes an absent key raise
// ServiceError instead of the json library's own exception from at().
const json& Field(const json& j, const char* key) {
    if (!j.is_object() || !j.contains(key)) Malformed(std::string("missing ") + key);
    return j.at(key);
}

std::string Text(const json& j, const char* key) {
    const json& v = Field(j, key);
    if (!v.is_string()) Malformed(key);
    return v.get<std::string>();
}

template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string s;
    for (const std::uint8_t b : bytes) {
        // High half first: 0xa7 becomes "a7", so N bytes give 2 * N characters, the length Bytes
        // insists on.
        s += digits[b >> 4];
        s += digits[b & 0x0f];
    }
    return s;
}

template <std::size_t N>
std::array<std::uint8_t, N> Bytes(const json& j, const char* key) {
    const std::string s = Text(j, key);
    if (s.size() != 2 * N) Malformed(key);
    std::array<std::uint8_t, N> out{};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // Stays -1 for a character outside both ranges, which includes uppercase A to F, so such
        // text is rejected.
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        if (v < 0) Malformed(key);
        // Two characters share one output byte. For "3f", i = 0 stores 3 << 4 = 0x30 and i = 1
        // adds 15, giving 0x3f. The OR relies on `out` starting zeroed.
        out[i / 2] = static_cast<std::uint8_t>(out[i / 2] | (v << (i % 2 ? 0 : 4)));
    }
    return out;
}

Guid GuidField(const json& j, const char* key) {
    Guid g;
    if (!Guid::TryParse(Text(j, key), g)) Malformed(key);
    return g;
}

const char* VisibilityName(DataVisibility v) {
    switch (v) {
        case DataVisibility::Public:
            return "public";
        case DataVisibility::Member:
            return "member";
        case DataVisibility::Private:
            return "private";
    }
    return "public";
}

}  // namespace

void to_json(json& j, const DataObject& v) {
    j = json{{"visibility", VisibilityName(v.visibility)}, {"value", v.value}};
    // Without an index the key is left out; the reader takes an absent key and a null alike as
    // none.
    if (v.index) j["index"] = *v.index;
}
void from_json(const json& j, DataObject& v) {
    const std::string visibility = Text(j, "visibility");
    if (visibility == "public")
        v.visibility = DataVisibility::Public;
    else if (visibility == "member")
        v.visibility = DataVisibility::Member;
    else if (visibility == "private")
        v.visibility = DataVisibility::Private;
    else
        Malformed("visibility");
    v.value = Text(j, "value");
    // The target may be reused, so an old index has to go before the optional key is looked at.
    v.index.reset();
    if (j.contains("index") && !j.at("index").is_null()) {
        const json& index = j.at("index");
        // The type test comes first so that get() is not tried on text. 1 and 5 pass; 0, 6 and the
        // floating-point 3.0 do not.
        if (!index.is_number_integer() || index.get<std::int64_t>() < 1 || index.get<std::int64_t>() > 5)
            Malformed("index");
        v.index = static_cast<int>(index.get<std::int64_t>());
    }
}

void to_json(json& j, const Lobby& v) {
    j = json{{"id", v.id},
             {"hostId", v.hostId},
             {"name", v.name},
             {"maxPlayers", v.maxPlayers},
             {"isPrivate", v.isPrivate},
             {"players", v.players},
             {"data", v.data}};
}
void from_json(const json& j, Lobby& v) {
    v.id = Text(j, "id");
    v.hostId = Text(j, "hostId");
    v.name = Text(j, "name");
    const json& maxPlayers = Field(j, "maxPlayers");
    // The upper bound keeps the cast to int from changing the value. An unsigned number too large
    // for int64 turns negative in the conversion and fails the lower bound.
    if (!maxPlayers.is_number_integer() || maxPlayers.get<std::int64_t>() < 0 ||
        maxPlayers.get<std::int64_t>() > std::numeric_limits<int>::max())
        Malformed("maxPlayers");
    v.maxPlayers = static_cast<int>(maxPlayers.get<std::int64_t>());
    const json& isPrivate = Field(j, "isPrivate");
    if (!isPrivate.is_boolean()) Malformed("isPrivate");
    v.isPrivate = isPrivate.get<bool>();
    const json& players = Field(j, "players");
    if (!players.is_array()) Malformed("players");
    v.players.clear();
    for (const json& p : players) {
        if (!p.is_string()) Malformed("players");
        v.players.push_back(p.get<std::string>());
    }
    const json& data = Field(j, "data");
    if (!data.is_object()) Malformed("data");
    v.data.clear();
    // Runs DataObject's from_json for each entry, so one bad entry makes the whole lobby
    // unreadable.
    for (auto it = data.begin(); it != data.end(); ++it)
        v.data[it.key()] = it.value().get<DataObject>();
}

void to_json(json& j, const RelayServer& v) { j = json{{"ipV4", v.ipV4}, {"port", v.port}}; }
void from_json(const json& j, RelayServer& v) {
    v.ipV4 = Text(j, "ipV4");
    const json& port = Field(j, "port");
    // Parsed integers without a minus sign are stored as unsigned, so negative and fractional
    // ports fail here. Without the upper bound, 70000 would be cut to 4464 by the cast.
    if (!port.is_number_unsigned() || port.get<std::uint64_t>() == 0 || port.get<std::uint64_t>() > 65535)
        Malformed("port");
    v.port = static_cast<std::uint16_t>(port.get<std::uint64_t>());
}

void to_json(json& j, const Allocation& v) {
    j = json{{"allocationId", v.allocationId.ToString()},
             {"relayServer", v.relayServer},
             {"allocationIdBytes", Hex(v.allocationIdBytes)},
             {"key", Hex(v.key)},
             {"connectionData", Hex(v.connectionData)}};
}
void from_json(const json& j, Allocation& v) {
    v.allocationId = GuidField(j, "allocationId");
    v.relayServer = Field(j, "relayServer").get<RelayServer>();
    v.allocationIdBytes = Bytes<16>(j, "allocationIdBytes");
    // The size must match the member's array: 32 bytes are read from exactly 64 hexadecimal
    // characters.
    v.key = Bytes<32>(j, "key");
    v.connectionData = Bytes<16>(j, "connectionData");
}

void to_json(json& j, const JoinAllocation& v) {
    j = json{
        {"allocationId", v.allocationId.ToString()},     {"relayServer", v.relayServer},
        {"allocationIdBytes", Hex(v.allocationIdBytes)}, {"key", Hex(v.key)},
        {"connectionData", Hex(v.connectionData)},       {"hostConnectionData", Hex(v.hostConnectionData)}};
}
void from_json(const json& j, JoinAllocation& v) {
    v.allocationId = GuidField(j, "allocationId");
    v.relayServer = Field(j, "relayServer").get<RelayServer>();
    v.allocationIdBytes = Bytes<16>(j, "allocationIdBytes");
    v.key = Bytes<32>(j, "key");
    v.connectionData = Bytes<16>(j, "connectionData");
    // Has the same size as connectionData, so mixing up the two keys would still compile and pass
    // the size check.
    v.hostConnectionData = Bytes<16>(j, "hostConnectionData");
}

}  // namespace engine
