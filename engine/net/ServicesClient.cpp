/*
 * Turns method calls into blocking HTTP requests with JSON bodies and converts the answers into
 * records. Apart from the static probe Answers, requests go through Call, which adds the session
 * token and raises failures as ServiceError. Initialize must come before SignInAnonymously, whose
 * token then accompanies later calls. The mutex guards the profile, token and player id, and is
 * not held while a request runs.
 */
#include "engine/net/ServicesClient.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "engine/net/ServiceError.h"

namespace engine {

using nlohmann::json;

ServicesClient::ServicesClient(std::string host, std::uint16_t port) : host(std::move(host)), port(port) {}

void ServicesClient::Initialize(const std::string& sessionProfile) {
    // Comes before the profile is stored, so a failed first check leaves the client uninitialised.
    Call("GET", "/v1/health", nullptr);
    std::lock_guard lock(mutex);
    profile = sessionProfile;
}

void ServicesClient::SignInAnonymously() {
    std::string name;
    {
        // Held just for the copy: Call locks the same mutex, so keeping it would deadlock.
        std::lock_guard lock(mutex);
        if (profile.empty()) throw ServiceError(0, "the online services are not initialised");
        name = profile;
    }
    const json body{{"profile", name}};
    const json answer = Call("POST", "/v1/auth/anonymous", &body);
    // Both members are checked before either is stored, so a malformed answer leaves the previous
    // session intact. Indexing a const json needs the key to exist, hence contains() first.
    if (!answer.contains("playerId") || !answer["playerId"].is_string() || !answer.contains("sessionToken") ||
        !answer["sessionToken"].is_string())
        throw ServiceError(0, "malformed sign-in answer");
    std::lock_guard lock(mutex);
    playerId = answer["playerId"].get<std::string>();
    token = answer["sessionToken"].get<std::string>();
}

std::string ServicesClient::PlayerId() const {
    std::lock_guard lock(mutex);
    return playerId;
}

bool ServicesClient::SignedIn() const {
    std::lock_guard lock(mutex);
    return !token.empty();
}

Lobby ServicesClient::QuickJoinLobby() { return Call("POST", "/v1/lobbies/quickjoin", nullptr).get<Lobby>(); }

Lobby ServicesClient::CreateLobby(const std::string& name, int maxPlayers,
                                  const CreateLobbyOptions& options) {
    const json body{
        {"name", name}, {"maxPlayers", maxPlayers}, {"isPrivate", options.isPrivate}, {"data", options.data}};
    return Call("POST", "/v1/lobbies", &body).get<Lobby>();
}

void ServicesClient::SendHeartbeatPing(const std::string& lobbyId) {
    Call("POST", LobbyPath(lobbyId) + "/heartbeat", nullptr);
}

void ServicesClient::LeaveLobby(const std::string& lobbyId) { Call("POST", LobbyPath(lobbyId) + "/leave", nullptr); }

std::string ServicesClient::LobbyPath(const std::string& lobbyId) {
    for (const char c : lobbyId)
        if (!std::isalnum(static_cast<unsigned char>(c))) throw ServiceError(0, "not a lobby id");
    return "/v1/lobbies/" + lobbyId;
}

Allocation ServicesClient::CreateAllocation(int maxConnections) {
    const json body{{"maxConnections", maxConnections}};
    return Call("POST", "/v1/relay/allocations", &body).get<Allocation>();
}

std::string ServicesClient::GetJoinCode(const Guid& allocationId) {
    const json body{{"allocationId", allocationId.ToString()}};
    const json answer = Call("POST", "/v1/relay/joincode", &body);
    if (!answer.contains("joinCode") || !answer["joinCode"].is_string())
        throw ServiceError(0, "malformed join code answer");
    return answer["joinCode"].get<std::string>();
}

JoinAllocation ServicesClient::JoinByCode(const std::string& joinCode) {
    const json body{{"joinCode", joinCode}};
    return Call("POST", "/v1/relay/join", &body).get<engine::JoinAllocation>();
}

bool ServicesClient::Answers(const std::string& host, std::uint16_t port, int timeoutMs) {
    httplib::Client client(host, port);
    client.set_connection_timeout(std::chrono::milliseconds(timeoutMs));
    client.set_read_timeout(std::chrono::milliseconds(timeoutMs));
    const httplib::Result result = client.Get("/v1/health");
    // An empty result means no response arrived and must be ruled out before the status is read.
    // Failures give false here, not an exception.
    return result && result->status == 200;
}

json ServicesClient::Call(const char* method, const std::string& path, const json* body) {
    // A client per call means that worker threads share no connection.
    httplib::Client client(host, port);
    client.set_connection_timeout(std::chrono::seconds(2));
    client.set_read_timeout(std::chrono::seconds(5));
    // The head and the body go in two writes: without this the body waits on the service's delayed ack.
    client.set_tcp_nodelay(true);
    httplib::Headers headers;
    {
        std::lock_guard lock(mutex);
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    }
    // A POST without a body still sends an empty JSON object; a GET ignores this text.
    const std::string content = body ? body->dump() : "{}";
    const httplib::Result result = std::string_view(method) == "GET"
                                       ? client.Get(path, headers)
                                       : client.Post(path, headers, content, "application/json");
    if (!result)
        throw ServiceError(0, "the online services at " + host + ":" + std::to_string(port) +
                                  " do not answer (" + httplib::to_string(result.error()) + ")");
    // With exceptions off, unparsable text gives a discarded value, so an error answer that is not
    // JSON can still be reported by its status.
    json answer = json::parse(result->body, nullptr, false);
    // Checked before the answer's shape, so a 404 with an empty body is reported as 404 "refused",
    // not as malformed. Other success codes such as 204 count as failures too.
    if (result->status != 200) {
        const std::string reason =
            answer.is_object() && answer.contains("error") && answer["error"].is_string()
                ? answer["error"].get<std::string>()
                : "refused";
        throw ServiceError(result->status, path + ": " + reason);
    }
    // Callers rely on getting an object and look up its keys directly.
    if (answer.is_discarded() || !answer.is_object()) throw ServiceError(0, path + ": malformed answer");
    return answer;
}

}  // namespace engine
