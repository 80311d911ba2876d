#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/net/ServiceRecords.h"

namespace engine {

struct CreateLobbyOptions {
    bool isPrivate = false;
    std::map<std::string, DataObject> data;
};

// The program's side of the online services: blocking calls over HTTP, each raising ServiceError when
// the service refuses or does not answer. Safe to call from worker threads; the session set by the
// sign-in is shared by every later call.
class ServicesClient {
public:
    ServicesClient(std::string host, std::uint16_t port);

    const std::string& Host() const { return host; }
    std::uint16_t Port() const { return port; }

    // Checks that the services answer and keeps the profile for the sign-in.
    void Initialize(const std::string& profile);
    // Signs in under the initialised profile; the player id is readable afterwards.
    void SignInAnonymously();
    std::string PlayerId() const;
    bool SignedIn() const;

    Lobby QuickJoinLobby();
    Lobby CreateLobby(const std::string& name, int maxPlayers, const CreateLobbyOptions& options);
    void SendHeartbeatPing(const std::string& lobbyId);
    // Gives the player's place in the lobby back; the host leaving closes it.
    void LeaveLobby(const std::string& lobbyId);

    Allocation CreateAllocation(int maxConnections);
    std::string GetJoinCode(const Guid& allocationId);
    JoinAllocation JoinByCode(const std::string& joinCode);

    // True when a service answers at host:port within `timeoutMs` (the embedded start asks this).
    static bool Answers(const std::string& host, std::uint16_t port, int timeoutMs = 500);

private:
    static std::string LobbyPath(const std::string& lobbyId);
    nlohmann::json Call(const char* method, const std::string& path, const nlohmann::json* body);

    std::string host;
    std::uint16_t port;
    mutable std::mutex mutex;
    std::string profile;
    std::string token;
    std::string playerId;
};

}  // namespace engine
