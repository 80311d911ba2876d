#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/ServiceRecords.h"

namespace engine {

struct ServiceSettings {
    // A lobby whose host sends no heartbeat for this long closes.
    std::chrono::milliseconds lobbyTimeout{30000};
    int maxLobbyPlayers = 100;
    int maxAllocationConnections = 100;
};

// What the relay needs to admit a peer into a slot of an allocation.
struct RelaySlot {
    wire::Bytes32 key{};
    bool host = false;
    int maxConnections = 0;
};

// The online services' records and rules, shared by the HTTP side and the relay. Every operation takes
// the caller's player id from its session token, so no caller acts as someone else, and every rule
// (membership, capacity, who may heartbeat or read a join code) is checked here, not by clients.
// Failures throw ServiceError with the HTTP status to answer. Thread-safe.
class ServiceState {
public:
    using Clock = std::chrono::steady_clock;

    explicit ServiceState(ServiceSettings settings = {}) : settings(settings) {}

    struct SignIn {
        std::string playerId;
        std::string token;
    };
    // One player id per profile; every sign-in gets a new session token.
    SignIn SignInAnonymously(const std::string& profile);
    // The player of a session token; throws 401 for an unknown one.
    std::string PlayerOf(const std::string& token);

    // The oldest open, public, not full lobby, joined; 404 when there is none.
    Lobby QuickJoin(const std::string& playerId);
    Lobby CreateLobby(const std::string& playerId, const std::string& name, int maxPlayers, bool isPrivate,
                      const std::map<std::string, DataObject>& data);
    // Only the host may, and only for an open lobby.
    void Heartbeat(const std::string& playerId, const std::string& lobbyId);
    std::optional<Lobby> FindLobby(const std::string& lobbyId);

    Allocation CreateAllocation(const std::string& playerId, int maxConnections, const RelayServer& relay);
    // Only the allocation's creator may ask for its join code; one code per allocation.
    std::string JoinCode(const std::string& playerId, const Guid& allocationId);
    // A slot in the allocation named by the code; 404 for an unknown code, 409 when it is full. The same
    // player joining again gets its own slot back.
    JoinAllocation JoinByCode(const std::string& playerId, const std::string& joinCode,
                              const RelayServer& relay);
    std::optional<RelaySlot> FindSlot(const wire::Bytes16& allocationId, const wire::Bytes16& connectionData);

private:
    struct LobbyEntry {
        Lobby lobby;
        std::uint64_t order = 0;
        Clock::time_point lastHeartbeat;
    };
    struct Slot {
        std::string playerId;
        wire::Bytes16 connectionData{};
        wire::Bytes32 key{};
    };
    struct AllocationEntry {
        Guid id;
        std::string owner;
        int maxConnections = 0;
        std::string joinCode;
        std::vector<Slot> slots;  // slot 0 is the host's
    };

    void CloseStaleLobbies();
    static Lobby VisibleTo(const Lobby& lobby, const std::string& playerId);
    AllocationEntry* FindAllocation(const wire::Bytes16& id);
    static Slot NewSlot(const std::string& playerId);

    ServiceSettings settings;
    std::mutex mutex;
    std::map<std::string, std::string> playerByProfile;
    std::map<std::string, std::string> playerByToken;
    std::map<std::string, LobbyEntry> lobbies;
    std::uint64_t nextLobbyOrder = 0;
    std::vector<AllocationEntry> allocations;
    std::map<std::string, std::size_t> allocationByCode;
};

}  // namespace engine
