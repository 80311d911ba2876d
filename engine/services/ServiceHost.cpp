/*
 * Answers the HTTP side of the services: each route checks its request, calls ServiceState and
 * answers JSON, while a relay runs beside it over UDP. A request first passes the pre-routing
 * check of its token and declared body length, then a handler wrapped by Answer, which turns a
 * ServiceError into a status and an error text. The request helpers throw that error, so handlers
 * hold little but the successful path. Start binds HTTP, starts the relay and only then serves;
 * Stop ends them in the order HTTP, relay.
 */
#include "engine/services/ServiceHost.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/services/BoundedHttpServer.h"
#include "engine/net/ServiceError.h"

namespace engine {
namespace {

using nlohmann::json;

// Searching with rfind from position 0 tests the prefix alone. A missing header reads as an empty
// text and takes the same 401 as another scheme.
std::string Token(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    if (header.rfind(kBearer, 0) != 0) throw ServiceError(401, "not signed in");
    return header.substr(kBearer.size());
}

json Body(const httplib::Request& request) {
    // With exceptions off, text that does not parse comes back as a discarded value. Answer
    // catches ServiceError alone, so a parse exception would miss the 400 given here.
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) throw ServiceError(400, "the body is not a JSON object");
    return body;
}

// The reference points into `body`, which must outlive it. Text, Flag and Integer return copies,
// so handlers may pass them a temporary from Body. A key holding null counts as present and fails
// on its type instead.
const json& Field(const json& body, const char* key) {
    if (!body.contains(key)) throw ServiceError(400, std::string("missing ") + key);
    return body.at(key);
}

std::string Text(const json& body, const char* key) {
    const json& v = Field(body, key);
    if (!v.is_string()) throw ServiceError(400, std::string(key) + " is not a text");
    return v.get<std::string>();
}

bool Flag(const json& body, const char* key) {
    const json& v = Field(body, key);
    if (!v.is_boolean()) throw ServiceError(400, std::string(key) + " is not true or false");
    return v.get<bool>();
}

// Integers only, in [low, high]: a fraction, or a number that would not fit, is refused, never rounded
// or wrapped.
int Integer(const json& body, const char* key, int low, int high) {
    const json& v = Field(body, key);
    bool inRange = false;
    std::int64_t n = 0;
    // Asked first because is_number_integer is true for unsigned values too, and one above the
    // int64 range would turn negative there. With limits 1 to 100, 4294967297 is refused here,
    // where a plain cast to int would give 1; -1 takes the second branch and fails against `low`;
    // 2.0 takes neither. `high` must not be negative, or its cast becomes huge.
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        inRange = u <= static_cast<std::uint64_t>(high);
        n = inRange ? static_cast<std::int64_t>(u) : 0;
    } else if (v.is_number_integer()) {
        n = v.get<std::int64_t>();
        inRange = true;
    }
    if (!inRange || n < low || n > high)
        throw ServiceError(400, std::string(key) + " is not an integer from " + std::to_string(low) + " to " +
                                    std::to_string(high));
    return static_cast<int>(n);
}

void Fail(httplib::Response& response, const ServiceError& e) {
    response.status = e.Status() ? e.Status() : 400;
    response.set_content(json{{"error", e.what()}}.dump(), "application/json");
}

// Every route answers JSON; a failure answers its status and {"error": text}.
template <class F>
httplib::Server::Handler Answer(const std::function<void(const std::string&)>& refused, F handler) {
    return [refused, handler](const httplib::Request& request, httplib::Response& response) {
        try {
            response.set_content(handler(request).dump(), "application/json");
        } catch (const ServiceError& e) {
            Fail(response, e);
            // A lock taken inside a state method is released by now, since unwinding has left that
            // method.
            if (refused) refused(e.what());
        }
    };
}

}  // namespace

// The parameter hides the member of the same name and is moved from by the first initializer, so
// the relay takes this->refused. This relies on the header's order of members, `refused`, `state`,
// `relay`, which also destroys the relay before the state it refers to.
ServiceHost::ServiceHost(ServiceSettings settings, std::function<void(const std::string&)> refused)
    : refused(std::move(refused)), state(settings), relay(state, this->refused) {
    // Runs while the state holds its lock, so the callback must stay short and not call back into
    // the state.
    state.OnAllocationFreed([this](const wire::Bytes16& id) { relay.DropAllocation(id); });
}

ServiceHost::~ServiceHost() { Stop(); }

void ServiceHost::Start(const std::string& listenAddress, std::uint16_t port) {
    // Written before any serving thread of this server exists, because relayFor reads it on those
    // threads without a lock.
    address = listenAddress;
    const ServiceSettings& s = state.Settings();
    server = std::make_unique<BoundedHttpServer>(
        BoundedHttpServer::Limits{s.requestTimeout, s.maxConnections, s.maxHeaderBytes, s.maxBodyBytes}, refused);
    // One service per address: a second one on the same port must fail to bind rather than share it,
    // so no SO_REUSEPORT; SO_REUSEADDR still lets a restart take a port left in TIME_WAIT.
    server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof(yes));
    });
    Route();
    if (port == 0) {
        const int bound = server->bind_to_any_port(address);
        if (bound <= 0) throw std::runtime_error("the services cannot listen on " + address);
        httpPort = static_cast<std::uint16_t>(bound);
    } else {
        if (!server->bind_to_port(address, port))
            throw std::runtime_error("the services cannot listen on " + address + ":" + std::to_string(port));
        httpPort = port;
    }
    // The relay starts before HTTP is served, so its port is settled when the first allocation is
    // answered. If HTTP has 7000 and UDP 7000 is taken, the relay gets another port, which clients
    // learn from the RelayServer in the answer. A failure of the second try goes to the caller.
    try {
        relay.Start(address, httpPort);
    } catch (const std::runtime_error&) {
        relay.Start(address, 0);
    }
    server->Serve();
}

void ServiceHost::Stop() {
    // Empty when never started or already stopped, so the destructor may call Stop again.
    if (server) {
        server->Halt();
        server.reset();
    }
    // HTTP handlers ask the relay for its port and peers, so they end first.
    relay.Stop();
}

void ServiceHost::Route() {
    // The relay's address as the asking peer can reach it: the listen address, or, when listening on
    // every interface, the one the request came in on.
    auto relayFor = [this](const httplib::Request& request) {
        return RelayServer{address == "0.0.0.0" ? request.local_addr : address, relay.Port()};
    };
    auto player = [this](const httplib::Request& request) { return state.PlayerOf(Token(request)); };
    // A lambda with [=] copies the object behind this reference, so handlers that use `limits`
    // hold their own settings and do not depend on this local.
    const ServiceSettings& limits = state.Settings();

    // Before a byte of the body is read: its declared length within the limit, and the caller's token
    // where the route needs one. A refused request's body is never read; its connection closes.
    server->set_pre_routing_handler([=, this](const httplib::Request& request, httplib::Response& response) {
        const bool needsToken = request.path.starts_with("/v1/lobbies") || request.path.starts_with("/v1/relay");
        try {
            if (needsToken) state.PlayerOf(Token(request));
            if (request.has_header("Transfer-Encoding")) throw ServiceError(411, "a body needs its length");
            std::uint64_t length = 0;
            if (request.has_header("Content-Length")) {
                const std::string text = request.get_header_value("Content-Length");
                // The whole text must be digits that fit: "12a" stops early, "-1" does not parse
                // as unsigned, and 99999999999999999999 overflows 64 bits. Without the header the
                // length stays 0 and passes.
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
                if (error != std::errc{} || end != text.data() + text.size())
                    throw ServiceError(400, "a bad body length");
            }
            if (length > limits.maxBodyBytes) throw ServiceError(413, "the body is too large");
        } catch (const ServiceError& e) {
            Fail(response, e);
            // Bytes of the unread body could otherwise be taken for the next request on a
            // connection kept open.
            response.set_header("Connection", "close");
            BoundedHttpServer::CloseAfterAnswer();
            if (refused) refused(e.what());
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    server->Get("/v1/health", Answer(refused, [this](const httplib::Request&) {
                    const ServiceCounts c = state.Counts();
                    return json{{"status", "ok"},
                                {"sessions", c.sessions},
                                {"players", c.players},
                                {"lobbies", c.lobbies},
                                {"allocations", c.allocations},
                                {"relayPeers", relay.Peers()}};
                }));
    server->Post("/v1/auth/anonymous", Answer(refused, [this](const httplib::Request& request) {
                     const ServiceState::SignIn s = state.SignInAnonymously(Text(Body(request), "profile"));
                     return json{{"playerId", s.playerId}, {"sessionToken", s.token}};
                 }));
    server->Post("/v1/lobbies/quickjoin", Answer(refused, [=, this](const httplib::Request& request) {
                     return json(state.QuickJoin(player(request)));
                 }));
    server->Post("/v1/lobbies", Answer(refused, [=, this](const httplib::Request& request) {
                     const std::string id = player(request);
                     const json body = Body(request);
                     std::map<std::string, DataObject> data;
                     // Data is optional. Both kinds of failure become one fixed text, as Answer
                     // does not catch json exceptions and `refused` must not be told what the
                     // caller sent.
                     if (body.contains("data")) {
                         try {
                             data = body.at("data").get<std::map<std::string, DataObject>>();
                         } catch (const json::exception&) {
                             throw ServiceError(400, "bad data");
                         } catch (const ServiceError&) {
                             throw ServiceError(400, "bad data");
                         }
                     }
                     return json(state.CreateLobby(id, Text(body, "name"),
                                                   Integer(body, "maxPlayers", 1, limits.maxLobbyPlayers),
                                                   Flag(body, "isPrivate"), data));
                 }));
    server->Post(R"(/v1/lobbies/([A-Za-z0-9]+)/heartbeat)",
                 Answer(refused, [=, this](const httplib::Request& request) {
                     state.Heartbeat(player(request), request.matches[1]);
                     return json::object();
                 }));
    server->Post(R"(/v1/lobbies/([A-Za-z0-9]+)/leave)", Answer(refused, [=, this](const httplib::Request& request) {
                     state.LeaveLobby(player(request), request.matches[1]);
                     return json::object();
                 }));
    server->Post("/v1/relay/allocations", Answer(refused, [=, this](const httplib::Request& request) {
                     const std::string id = player(request);
                     const int connections =
                         Integer(Body(request), "maxConnections", 1, limits.maxAllocationConnections);
                     return json(state.CreateAllocation(id, connections, relayFor(request)));
                 }));
    server->Post("/v1/relay/joincode", Answer(refused, [=, this](const httplib::Request& request) {
                     const std::string id = player(request);
                     // Malformed text stops here with 400; a well-formed id that matches nothing
                     // gets 404 from JoinCode.
                     Guid allocation;
                     if (!Guid::TryParse(Text(Body(request), "allocationId"), allocation))
                         throw ServiceError(400, "bad allocationId");
                     return json{{"joinCode", state.JoinCode(id, allocation)}};
                 }));
    server->Post("/v1/relay/join", Answer(refused, [=, this](const httplib::Request& request) {
                     const std::string id = player(request);
                     return json(state.JoinByCode(id, Text(Body(request), "joinCode"), relayFor(request)));
                 }));
}

}  // namespace engine
