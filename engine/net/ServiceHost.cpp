/*
 * Runs the HTTP services and the UDP relay side by side over one shared ServiceState. Start binds
 * the HTTP port, starts the relay, and only then serves requests; Stop ends them in the opposite
 * order. Each route is wrapped by Answer, and the helpers Token, Body and Get turn bad input into
 * a ServiceError that Answer writes out as JSON. Apart from health and sign-in, routes resolve the
 * caller's token to a player before reading anything else.
 */
#include "engine/net/ServiceHost.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "engine/net/ServiceError.h"

namespace engine {
namespace {

using nlohmann::json;

std::string Token(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    // Searching from position 0 makes this a prefix test: "Bearer abc" yields "abc", while a
    // missing header reads as empty and fails with 401. The match is case-sensitive.
    if (header.rfind(kBearer, 0) != 0) throw ServiceError(401, "not signed in");
    return header.substr(kBearer.size());
}

json Body(const httplib::Request& request) {
    // The false argument makes the parser return a discarded value instead of throwing. Arrays and
    // bare values are refused too, since the fields are looked up by name.
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) throw ServiceError(400, "the body is not a JSON object");
    return body;
}

// Tells an absent field from one of the wrong type: without maxPlayers the answer is "missing
// maxPlayers", and with the text "four" for an int it is "bad maxPlayers". Both are status 400.
template <class T>
T Get(const json& body, const char* key) {
    if (!body.contains(key)) throw ServiceError(400, std::string("missing ") + key);
    try {
        return body.at(key).get<T>();
    } catch (const json::exception&) {
        throw ServiceError(400, std::string("bad ") + key);
    }
}

// Every route answers JSON; a failure answers its status and {"error": text}.
template <class F>
httplib::Server::Handler Answer(F handler) {
    // The handler is captured by copy because the server keeps this function long after Route has
    // returned. Exceptions other than ServiceError pass through to the HTTP library.
    return [handler](const httplib::Request& request, httplib::Response& response) {
        try {
            response.set_content(handler(request).dump(), "application/json");
        } catch (const ServiceError& e) {
            // Status 0 stands for a call that got no answer and is not a valid HTTP status, so it
            // is sent as 400.
            response.status = e.Status() ? e.Status() : 400;
            response.set_content(json{{"error", e.what()}}.dump(), "application/json");
        }
    };
}

}  // namespace

// The relay keeps a reference to state, so state has to be declared before it: built first and
// destroyed last.
ServiceHost::ServiceHost(ServiceSettings settings) : state(settings), relay(state) {}

ServiceHost::~ServiceHost() { Stop(); }

void ServiceHost::Start(const std::string& listenAddress, std::uint16_t port) {
    address = listenAddress;
    server = std::make_unique<httplib::Server>();
    // One service per address: a second one on the same port must fail to bind rather than share it,
    // so no SO_REUSEPORT; SO_REUSEADDR still lets a restart take a port left in TIME_WAIT.
    server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof(yes));
    });
    // Routes are registered before the server listens, so the first request already finds them.
    Route();
    if (port == 0) {
        // Yields the port actually taken, or a negative value on failure.
        const int bound = server->bind_to_any_port(address);
        if (bound <= 0) throw std::runtime_error("the services cannot listen on " + address);
        httpPort = static_cast<std::uint16_t>(bound);
    } else {
        if (!server->bind_to_port(address, port))
            throw std::runtime_error("the services cannot listen on " + address + ":" + std::to_string(port));
        httpPort = port;
    }
    try {
        // TCP and UDP ports are separate, so the relay can usually use the same number. If that
        // fails, port 0 takes any free one; a second failure leaves Start as an exception.
        relay.Start(address, httpPort);
    } catch (const std::runtime_error&) {
        relay.Start(address, 0);
    }
    // Comes after the relay has started, because allocation and join answers include its port.
    thread = std::thread([this] { server->listen_after_bind(); });
    // A stop before the server loop runs would be lost and leave it serving: wait until it runs.
    while (!server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ServiceHost::Stop() {
    if (server) {
        // Makes the listening call return so that the thread can be joined; the server object must
        // outlive that thread. With no server, only the relay's own stop runs, so calling Stop
        // again does no harm.
        server->stop();
        if (thread.joinable()) thread.join();
        server.reset();
    }
    relay.Stop();
}

void ServiceHost::Route() {
    // The relay's address as the asking peer can reach it: the listen address, or, when listening on
    // every interface, the one the request came in on.
    auto relayFor = [this](const httplib::Request& request) {
        return RelayServer{address == "0.0.0.0" ? request.local_addr : address, relay.Port()};
    };
    // Throws 401 when the request has no bearer token, before any state is consulted.
    auto player = [this](const httplib::Request& request) { return state.PlayerOf(Token(request)); };

    server->Get("/v1/health", Answer([](const httplib::Request&) { return json{{"status", "ok"}}; }));
    // Needs no token, since this is the call that hands one out.
    server->Post("/v1/auth/anonymous", Answer([this](const httplib::Request& request) {
                     const ServiceState::SignIn s =
                         state.SignInAnonymously(Get<std::string>(Body(request), "profile"));
                     return json{{"playerId", s.playerId}, {"sessionToken", s.token}};
                 }));
    // Captures by copy: relayFor and player are locals of Route and would dangle if held by
    // reference. The same holds for the routes below.
    server->Post("/v1/lobbies/quickjoin", Answer([=, this](const httplib::Request& request) {
                     return json(state.QuickJoin(player(request)));
                 }));
    server->Post(
        "/v1/lobbies", Answer([=, this](const httplib::Request& request) {
            // Resolved before the body is parsed, so a caller without a token gets 401 even when
            // the body is also malformed.
            const std::string id = player(request);
            const json body = Body(request);
            std::map<std::string, DataObject> data;
            // The data field is optional and defaults to an empty map, but when present it must
            // convert as a whole; one bad entry fails the request.
            if (body.contains("data")) {
                try {
                    data = body.at("data").get<std::map<std::string, DataObject>>();
                } catch (const json::exception&) {
                    throw ServiceError(400, "bad data");
                }
            }
            return json(state.CreateLobby(id, Get<std::string>(body, "name"), Get<int>(body, "maxPlayers"),
                                          Get<bool>(body, "isPrivate"), data));
        }));
    // The group captures the lobby id, read below as matches[1]. An id with other characters does
    // not match this route.
    server->Post(R"(/v1/lobbies/([A-Za-z0-9]+)/heartbeat)",
                 Answer([=, this](const httplib::Request& request) {
                     state.Heartbeat(player(request), request.matches[1]);
                     return json::object();
                 }));
    server->Post("/v1/relay/allocations", Answer([=, this](const httplib::Request& request) {
                     const std::string id = player(request);
                     return json(state.CreateAllocation(id, Get<int>(Body(request), "maxConnections"),
                                                        relayFor(request)));
                 }));
    server->Post("/v1/relay/joincode", Answer([=, this](const httplib::Request& request) {
                     const std::string id = player(request);
                     Guid allocation;
                     // Malformed ids are answered here with 400, so JoinCode only receives a
                     // parsed Guid.
                     if (!Guid::TryParse(Get<std::string>(Body(request), "allocationId"), allocation))
                         throw ServiceError(400, "bad allocationId");
                     return json{{"joinCode", state.JoinCode(id, allocation)}};
                 }));
    server->Post(
        "/v1/relay/join", Answer([=, this](const httplib::Request& request) {
            const std::string id = player(request);
            return json(state.JoinByCode(id, Get<std::string>(Body(request), "joinCode"), relayFor(request)));
        }));
}

}  // namespace engine
