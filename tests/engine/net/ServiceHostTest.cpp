/*
 * Starts the services on this machine and checks the rules they keep: which player a session
 * belongs to, which lobby a quick join picks, how long a lobby stays open, who may use an
 * allocation's join code, and how bad calls are answered. Signed-in clients make the calls, and
 * StatusOf turns a failed one into its status, with 0 for a call that got no answer. Malformed
 * requests go out through a plain HTTP client instead. Each test starts its own services, so
 * lobbies and players do not carry over.
 */
#include "engine/net/ServiceHost.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/net/ServiceError.h"
#include "support/LocalServices.h"

using namespace engine;
using testing_support::LocalServices;

namespace {

// The lobbies here share one name, so the code in the public data is what tells a test which of
// them it was given.
CreateLobbyOptions WithCode(const std::string& code, bool isPrivate = false) {
    CreateLobbyOptions options;
    options.isPrivate = isPrivate;
    options.data["JOIN_CODE"] = DataObject{DataVisibility::Public, code, std::nullopt};
    return options;
}

// The 200 stands for a call that returned without a ServiceError; no status is read in that case.
// Exceptions of other types pass through and fail the test.
int StatusOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ServiceError& e) {
        return e.Status();
    }
    return 200;
}

}  // namespace

TEST(ServiceHostTest, OnePlayerIdPerProfileAndEverySessionItsOwn) {
    LocalServices services;
    auto a = services.SignedIn("0a1b2c3d");
    auto again = services.SignedIn("0a1b2c3d");
    auto b = services.SignedIn("ffff0000");
    EXPECT_FALSE(a->PlayerId().empty());
    EXPECT_EQ(a->PlayerId(), again->PlayerId());
    EXPECT_NE(a->PlayerId(), b->PlayerId());
}

TEST(ServiceHostTest, QuickJoinFindsTheOldestOpenPublicLobbyWithRoom) {
    LocalServices services;
    auto first = services.SignedIn("host0001");
    auto second = services.SignedIn("host0002");
    auto hidden = services.SignedIn("host0003");
    EXPECT_EQ(StatusOf([&] { first->QuickJoinLobby(); }), 404);

    // Its host takes the only place, so this lobby is full from the start and must be passed over
    // although it is the oldest. The private one below must be passed over as well, which leaves
    // OLD000 before NEW000.
    const Lobby full = first->CreateLobby("Lobby Name", 1, WithCode("FULL00"));
    const Lobby oldest = second->CreateLobby("Lobby Name", 20, WithCode("OLD000"));
    hidden->CreateLobby("Lobby Name", 20, WithCode("PRIV00", true));
    second->CreateLobby("Lobby Name", 20, WithCode("NEW000"));
    EXPECT_EQ(full.players, std::vector<std::string>{first->PlayerId()});

    auto joiner = services.SignedIn("join0001");
    const Lobby joined = joiner->QuickJoinLobby();
    EXPECT_EQ(joined.id, oldest.id);
    EXPECT_EQ(joined.name, "Lobby Name");
    EXPECT_FALSE(joined.isPrivate);
    EXPECT_EQ(joined.maxPlayers, 20);
    EXPECT_EQ(joined.hostId, second->PlayerId());
    EXPECT_EQ(joined.data.at("JOIN_CODE").value, "OLD000");
    EXPECT_EQ(joined.data.at("JOIN_CODE").visibility, DataVisibility::Public);
    // Players are listed in the order they came, the host first.
    EXPECT_EQ(joined.players, (std::vector<std::string>{second->PlayerId(), joiner->PlayerId()}));
    // A member is not sent into its own lobby again: the next open one.
    EXPECT_EQ(joiner->QuickJoinLobby().data.at("JOIN_CODE").value, "NEW000");
}

TEST(ServiceHostTest, LobbyCapacityIsTheServicesNotTheClients) {
    LocalServices services;
    auto host = services.SignedIn("cap00000");
    host->CreateLobby("Lobby Name", 20, WithCode("CAP000"));
    // The host holds one of the 20 places, so 19 joins fill the lobby. The next quick join finds
    // no lobby with room and gets 404, the same answer as when there are none at all.
    for (int i = 1; i < 20; ++i)
        EXPECT_NO_THROW(services.SignedIn("member" + std::to_string(i))->QuickJoinLobby()) << i;
    EXPECT_EQ(StatusOf([&] { services.SignedIn("member20")->QuickJoinLobby(); }), 404);
}

TEST(ServiceHostTest, OnlyTheHostKeepsALobbyOpenAndASilentOneCloses) {
    ServiceSettings settings;
    settings.lobbyTimeout = std::chrono::milliseconds(300);
    LocalServices services(settings);
    auto host = services.SignedIn("beat0001");
    auto member = services.SignedIn("beat0002");
    const Lobby lobby = host->CreateLobby("Lobby Name", 20, WithCode("BEAT00"));
    member->QuickJoinLobby();
    // The member is in the lobby but is not its host, hence 403 and not 404.
    EXPECT_EQ(StatusOf([&] { member->SendHeartbeatPing(lobby.id); }), 403);
    // Five pings 100 ms apart span at least 500 ms, longer than the 300 ms timeout, so the lobby
    // is still there only because each ping starts the time anew.
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        host->SendHeartbeatPing(lobby.id);
    }
    EXPECT_TRUE(services.Host().State().FindLobby(lobby.id));
    // 400 ms of silence is past the timeout. After that even the former host gets 404, since the
    // lobby itself is gone.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(services.Host().State().FindLobby(lobby.id));
    EXPECT_EQ(StatusOf([&] { services.SignedIn("late0001")->QuickJoinLobby(); }), 404);
    EXPECT_EQ(StatusOf([&] { host->SendHeartbeatPing(lobby.id); }), 404);
}

TEST(ServiceHostTest, JoinCodesBelongToTheAllocationsCreatorAndSlotsAreCapped) {
    LocalServices services;
    auto host = services.SignedIn("relay001");
    // The three slots include the host's: relay002 and relay003 take the other two, and relay004
    // is turned away with 409.
    const Allocation allocation = host->CreateAllocation(3);
    EXPECT_EQ(allocation.relayServer.ipV4, "127.0.0.1");
    EXPECT_EQ(allocation.relayServer.port, services.Host().RelayPort());
    EXPECT_EQ(allocation.allocationIdBytes, allocation.allocationId.bytes);
    const std::string code = host->GetJoinCode(allocation.allocationId);
    EXPECT_EQ(host->GetJoinCode(allocation.allocationId), code);

    auto other = services.SignedIn("relay002");
    EXPECT_EQ(StatusOf([&] { other->GetJoinCode(allocation.allocationId); }), 403);
    EXPECT_EQ(StatusOf([&] { other->JoinByCode("NOSUCH"); }), 404);
    const JoinAllocation joined = other->JoinByCode(code);
    EXPECT_EQ(joined.allocationId, allocation.allocationId);
    EXPECT_EQ(joined.hostConnectionData, allocation.connectionData);
    EXPECT_NE(joined.key, allocation.key);
    // The repeated join must not use up a slot, or relay003 below would find none left.
    EXPECT_EQ(other->JoinByCode(code).connectionData, joined.connectionData)
        << "a second join keeps the slot";
    EXPECT_NO_THROW(services.SignedIn("relay003")->JoinByCode(code));
    EXPECT_EQ(StatusOf([&] { services.SignedIn("relay004")->JoinByCode(code); }), 409);
}

TEST(ServiceHostTest, RefusesCallsWithoutSessionOrWithMalformedBodies) {
    LocalServices services;
    httplib::Client raw("127.0.0.1", services.Port());
    EXPECT_EQ(raw.Post("/v1/lobbies/quickjoin", "{}", "application/json")->status, 401);
    httplib::Headers fake{{"Authorization", "Bearer 0123"}};
    // The body is well formed, so the 401 can only come from the unknown token.
    EXPECT_EQ(raw.Post("/v1/relay/allocations", fake, "{\"maxConnections\":2}", "application/json")->status,
              401);
    // Signing in needs no session, so here it is the body that is refused: first text that is not
    // JSON, then a profile of the wrong type.
    EXPECT_EQ(raw.Post("/v1/auth/anonymous", "not json", "application/json")->status, 400);
    EXPECT_EQ(raw.Post("/v1/auth/anonymous", "{\"profile\":7}", "application/json")->status, 400);

    auto host = services.SignedIn("body0001");
    // This client has a valid session, so each 400 comes from the values: no places, an empty
    // name, and too few or too many connections.
    EXPECT_EQ(StatusOf([&] { host->CreateLobby("Lobby Name", 0, {}); }), 400);
    EXPECT_EQ(StatusOf([&] { host->CreateLobby("", 4, {}); }), 400);
    EXPECT_EQ(StatusOf([&] { host->CreateAllocation(0); }), 400);
    EXPECT_EQ(StatusOf([&] { host->CreateAllocation(1000); }), 400);
}

TEST(ServiceHostTest, AStoppedServiceFailsEveryCallWithoutAnAnswer) {
    auto services = std::make_unique<LocalServices>();
    auto client = services->SignedIn("down0001");
    // Read now, because the services are gone after the reset while the client lives on and still
    // calls this port.
    const std::uint16_t port = services->Port();
    services.reset();
    EXPECT_FALSE(ServicesClient::Answers("127.0.0.1", port));
    EXPECT_EQ(StatusOf([&] { client->QuickJoinLobby(); }), 0);
    ServicesClient fresh("127.0.0.1", port);
    EXPECT_EQ(StatusOf([&] { fresh.Initialize("down0002"); }), 0);
}

TEST(ServiceHostTest, ASecondServiceCannotShareTheAddressOfARunningOne) {
    LocalServices first;
    ServiceHost second;
    // Were both to listen on one port, a sign-in could reach one service and the next call the
    // other, which does not know the session.
    EXPECT_THROW(second.Start("127.0.0.1", first.Port()), std::runtime_error);
    // The first still answers every call, the sign-in and the next call alike.
    auto client = first.SignedIn("alone001");
    EXPECT_NO_THROW(client->CreateAllocation(2));
    // Its relay's port is its own too.
    RelayService relay(first.Host().State());
    // The second relay works on the same state as the running one; what stops it is the port
    // already in use.
    EXPECT_THROW(relay.Start("127.0.0.1", first.Host().RelayPort()), std::runtime_error);
}
