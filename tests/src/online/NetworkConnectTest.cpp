/*
 * Checks how NetworkConnect brings a program into a meeting: it signs in, tries to join an open
 * lobby, and otherwise makes an allocation, logs its join code and opens a lobby that carries the
 * code. Each case runs OnlinePeer engines inside the test process, most of them against
 * LocalServices, and steps them until a condition holds. Peers advance only when stepped, so a
 * wait that needs two of them names both. Results are read from the component, from the peer's log
 * and from the service's own state.
 */
#include "src/online/NetworkConnect.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <thread>

#include "engine/net/ServiceError.h"
#include "support/LocalServices.h"
#include "support/OnlinePeer.h"

using namespace engine;
using maniobra::NetworkConnect;
using testing_support::LocalServices;
using testing_support::OnlinePeer;
using testing_support::StepUntil;

namespace {

// The online scene's connection part: a transport and NetworkConnect (optionally without the transport).
std::function<void(Scene&)> ConnectScene(int maxConnections = 20, bool withTransport = true) {
    // The captures are copies because the builder runs after this function has returned, and may
    // run again when a test reloads the scene.
    return [=](Scene& scene) {
        SceneObject& o = scene.CreateObject("NetworkManager");
        NetworkConnect& connect = o.AddComponent<NetworkConnect>();
        connect.maxConnections = maxConnections;
        if (withTransport) connect.transport = o.AddComponent<RelayTransport>();
    };
}

NetworkConnect& Connect(OnlinePeer& p) { return *p.Scene().FindComponent<NetworkConnect>(); }

std::vector<std::string> ErrorLines(OnlinePeer& p) {
    std::vector<std::string> out;
    // Log order is kept, so element 0 is the earliest error. The join code is itself logged at
    // error level, which is why a host that started well still has one line here.
    for (const LogLine& l : p.Log().Lines())
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

// Network() is tested first because a peer whose connection never began has none; the failed
// sign-in case relies on that.
bool Hosting(OnlinePeer& p) { return p.Network() && p.Network()->IsHost() && p.Network()->IsConnected(); }
bool Client(OnlinePeer& p) { return p.Network() && p.Network()->IsClient() && p.Network()->IsConnected(); }

CreateLobbyOptions Data(std::map<std::string, DataObject> data) {
    CreateLobbyOptions options;
    options.data = std::move(data);
    return options;
}

}  // namespace

TEST(NetworkConnectTest, WithNoOpenLobbyItHostsAPublicLobbyThatCarriesTheLoggedCode) {
    LocalServices services;
    OnlinePeer peer(services.Port(), ConnectScene());
    ASSERT_TRUE(StepUntil({&peer}, [&] { return Hosting(peer); }));
    const std::vector<std::string> errors = ErrorLines(peer);
    ASSERT_EQ(errors.size(), 1u);
    // The line holds the code and nothing else, so it can be compared directly with the lobby's
    // JOIN_CODE entry below.
    const std::string code = errors[0];
    NetworkConnect& connect = Connect(peer);
    ASSERT_TRUE(connect.currentLobby);
    // The lobby is looked up in the service's state, not in the peer's copy, so the checks cover
    // what really reached the service.
    const std::optional<Lobby> lobby = services.Host().State().FindLobby(connect.currentLobby->id);
    ASSERT_TRUE(lobby);
    EXPECT_EQ(lobby->name, "Lobby Name");
    EXPECT_FALSE(lobby->isPrivate);
    EXPECT_EQ(lobby->maxPlayers, 20);
    EXPECT_EQ(lobby->hostId, peer.Services().PlayerId());
    ASSERT_EQ(lobby->data.size(), 1u);
    EXPECT_EQ(lobby->data.at("JOIN_CODE").value, code);
    EXPECT_EQ(lobby->data.at("JOIN_CODE").visibility, DataVisibility::Public);
    EXPECT_FALSE(lobby->data.at("JOIN_CODE").index);
    // The host publishes its code through the lobby data; the component's own joinCode field stays
    // empty on this path.
    EXPECT_TRUE(connect.joinCode.empty());
}

TEST(NetworkConnectTest, ASecondPeerBecomesAClientOfTheSameAllocation) {
    LocalServices services;
    OnlinePeer first(services.Port(), ConnectScene());
    ASSERT_TRUE(StepUntil({&first}, [&] { return Hosting(first); }));
    OnlinePeer second(services.Port(), ConnectScene());
    ASSERT_TRUE(StepUntil({&first, &second}, [&] { return Client(second); }));
    EXPECT_EQ(Connect(second).currentLobby->id, Connect(first).currentLobby->id);
    EXPECT_TRUE(ErrorLines(second).empty());
    EXPECT_TRUE(testing_support::LogHas(second.Log(), "Network: started as client"));
    const Lobby lobby = *services.Host().State().FindLobby(Connect(first).currentLobby->id);
    // The order matters as well: the host made the lobby and is listed first, the joiner after it.
    EXPECT_EQ(lobby.players,
              (std::vector<std::string>{first.Services().PlayerId(), second.Services().PlayerId()}));
}

TEST(NetworkConnectTest, AnOpenLobbyWithoutAUsableCodeLeadsToAnOwnLobbyAndStaysJoined) {
    const struct {
        const char* name;
        std::map<std::string, DataObject> data;
    } cases[] = {
        {"no JOIN_CODE entry", {}},
        {"a code the relay refuses",
         {{"JOIN_CODE", DataObject{DataVisibility::Public, "NOSUCH", std::nullopt}}}},
    };
    for (const auto& c : cases) {
        // Each case gets new services, so the lobbies left by one case cannot be found by the
        // next.
        LocalServices services;
        // This lobby is open but has no running program behind it, so a peer can join it and yet
        // find no host through its data.
        const Lobby first = services.SignedIn("other001")->CreateLobby("Lobby Name", 20, Data(c.data));
        OnlinePeer peer(services.Port(), ConnectScene());
        ASSERT_TRUE(StepUntil({&peer}, [&] { return Hosting(peer); })) << c.name;
        EXPECT_NE(Connect(peer).currentLobby->id, first.id) << c.name;
        EXPECT_EQ(Connect(peer).currentLobby->hostId, peer.Services().PlayerId()) << c.name;
        const Lobby still = *services.Host().State().FindLobby(first.id);
        // The peer is not taken out of the lobby it could not use: its creator and the peer make
        // two, with the peer last.
        EXPECT_EQ(still.players.size(), 2u) << c.name;
        EXPECT_EQ(still.players.back(), peer.Services().PlayerId()) << c.name;
        EXPECT_EQ(ErrorLines(peer).size(), 1u)
            << c.name << ": the code alone, the client path's failure is not logged";
    }
}

TEST(NetworkConnectTest, MaxConnectionsSizesBothTheAllocationAndTheLobby) {
    LocalServices services;
    OnlinePeer peer(services.Port(), ConnectScene(4));
    ASSERT_TRUE(StepUntil({&peer}, [&] { return Hosting(peer); }));
    EXPECT_EQ(Connect(peer).currentLobby->maxPlayers, 4);
    const std::string code = ErrorLines(peer).at(0);
    // With maxConnections at 4 the code admits slot0, slot1 and slot2 and refuses the next
    // account, which makes four players when the host is counted.
    for (int i = 0; i < 3; ++i)
        EXPECT_NO_THROW(services.SignedIn("slot" + std::to_string(i))->JoinByCode(code));
    EXPECT_THROW(services.SignedIn("slot4")->JoinByCode(code), ServiceError);
}

TEST(NetworkConnectTest, TheHostHeartbeatsOnAFifteenSecondGridAndClientsNever) {
    LocalServices services;
    OnlinePeer host(services.Port(), ConnectScene());
    // Before its lobby exists the host sends nothing, while the timer counts.
    Connect(host).heartBeatTimer = 15.01f;
    // The timer exceeds 15, so it drops by 15 although nothing is sent: 15.01 becomes 0.01, and
    // the frame's step is added to that.
    host.Step();
    EXPECT_EQ(host.Services().HeartbeatsSent(), 0u);
    EXPECT_NEAR(Connect(host).heartBeatTimer, 0.01f + OnlinePeer::kStep, 1e-5f);
    ASSERT_TRUE(StepUntil({&host}, [&] { return Hosting(host); }));

    NetworkConnect& connect = Connect(host);
    // Exactly 15 is not enough. The comparison comes before the frame's time is added, so this
    // frame sends nothing and leaves the timer at 15 plus one step.
    connect.heartBeatTimer = 15.0f;
    host.Step();
    EXPECT_EQ(host.Services().HeartbeatsSent(), 0u);
    EXPECT_NEAR(connect.heartBeatTimer, 15.0f + OnlinePeer::kStep, 1e-5f);
    connect.heartBeatTimer = 15.01f;
    host.Step();
    EXPECT_EQ(host.Services().HeartbeatsSent(), 1u);
    EXPECT_NEAR(connect.heartBeatTimer, 0.01f + OnlinePeer::kStep, 1e-5f);
    // A frame longer than a slot: one heartbeat in each frame until the timer is back at 15 or below.
    connect.heartBeatTimer = 40.0f;
    // From 40 the first frame sends and leaves about 25, the second sends and leaves about 10, and
    // the third sends nothing. With the one heartbeat sent before, the total is 3.
    for (int i = 0; i < 3; ++i)
        host.Step();
    EXPECT_EQ(host.Services().HeartbeatsSent(), 3u);

    OnlinePeer client(services.Port(), ConnectScene());
    ASSERT_TRUE(StepUntil({&host, &client}, [&] { return Client(client); }));
    // At 100 a host would send in several frames running, so ten frames without a heartbeat show
    // that the client's role, and not its timer, holds it back.
    Connect(client).heartBeatTimer = 100.0f;
    for (int i = 0; i < 10; ++i)
        client.Step();
    EXPECT_EQ(client.Services().HeartbeatsSent(), 0u);
}

TEST(NetworkConnectTest, EveryCreationSignsInUnderANewProfile) {
    LocalServices services;
    // A profile name is eight lowercase hexadecimal digits; regex_match demands that the whole
    // string fits, not just a part of it.
    const std::regex profile("[0-9a-f]{8}");
    const std::string a = NetworkConnect::NewSessionProfile(), b = NetworkConnect::NewSessionProfile();
    EXPECT_TRUE(std::regex_match(a, profile)) << a;
    EXPECT_TRUE(std::regex_match(b, profile)) << b;
    EXPECT_NE(a, b);

    OnlinePeer peer(services.Port(), ConnectScene());
    ASSERT_TRUE(StepUntil({&peer}, [&] { return Hosting(peer); }));
    const std::string firstPlayer = peer.Services().PlayerId();
    // Loading the scene again creates a second NetworkConnect in the same program. The changed
    // player id shows that it signed in as somebody new and did not reuse the first session.
    peer.engine.LoadSceneNow("OnlineTest", ConnectScene());
    ASSERT_TRUE(StepUntil({&peer}, [&] { return peer.Services().PlayerId() != firstPlayer; }));
}

TEST(NetworkConnectTest, AFailedSignInMakesNoOtherCallAndTheSceneRunsOn) {
    std::uint16_t port;
    {
        // Leaving this block stops the services, so the peer is given a port where a connection is
        // refused.
        LocalServices gone;
        port = gone.Port();
    }
    OnlinePeer peer(port, ConnectScene());
    ASSERT_TRUE(StepUntil({&peer}, [&] { return peer.Log().ErrorCount() > 0; }));
    // Sixty more frames give a retry or a follow-up call time to show itself in the counts below.
    for (int i = 0; i < 60; ++i)
        peer.Step();
    EXPECT_EQ(peer.Log().ErrorCount(), 1u);
    EXPECT_EQ(peer.Services().CallsMade(), 1u) << "only the initialisation";
    EXPECT_FALSE(Connect(peer).currentLobby);
    EXPECT_FALSE(peer.Network());
    // The timer has gone on counting after the failure, so the component is still being updated.
    EXPECT_GT(Connect(peer).heartBeatTimer, 1.0f);
}

TEST(NetworkConnectTest, WithoutATransportTheHostPathStopsAfterTheCodeAndMakesNoLobby) {
    LocalServices services;
    OnlinePeer peer(services.Port(), ConnectScene(20, false));
    // Two errors are expected on this path, in this order: the join code, then the complaint about
    // the missing transport.
    ASSERT_TRUE(StepUntil({&peer}, [&] { return peer.Log().ErrorCount() >= 2; }));
    for (int i = 0; i < 30; ++i)
        peer.Step();
    const std::vector<std::string> errors = ErrorLines(peer);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].size(), 6u) << "the join code alone: " << errors[0];
    EXPECT_NE(errors[1].find("RelayTransport"), std::string::npos) << errors[1];
    EXPECT_FALSE(Connect(peer).currentLobby);
    // Joining any open lobby from a fresh account throws, which proves on the service's side that
    // the peer left no lobby behind.
    EXPECT_THROW(services.SignedIn("looker01")->QuickJoinLobby(), ServiceError);
    EXPECT_FALSE(peer.Network() && peer.Network()->IsListening());
}

TEST(NetworkConnectTest, WhenNoServiceAnswersTheFirstProgramStartsOneThatTheSecondFinds) {
    std::uint16_t port;
    {
        LocalServices probe;
        port = probe.Port();
    }
    // The third argument lets a peer start the services itself when none answers; without it, as
    // in the failed sign-in case, the peer just reports an error.
    OnlinePeer first(port, ConnectScene(), true);
    ASSERT_TRUE(StepUntil({&first}, [&] { return Hosting(first); }));
    EXPECT_TRUE(first.Services().Embedded());
    OnlinePeer second(port, ConnectScene(), true);
    ASSERT_TRUE(StepUntil({&first, &second}, [&] { return Client(second); }));
    EXPECT_FALSE(second.Services().Embedded());
}

TEST(NetworkConnectTest, AProgramThatLosesTheRaceToStartTheServicesUsesTheWinners) {
    std::uint16_t port;
    {
        LocalServices probe;
        port = probe.Port();
    }
    // Another program holds the port but does not answer yet, as one that has just bound it: this
    // program finds no service and cannot start its own. Then the other's service answers there.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    // Once the socket listens, the system completes incoming connections although nobody accepts
    // them. A caller therefore connects but gets no answer, and a bind to the same port fails.
    ASSERT_EQ(::listen(holder, 8), 0);
    std::unique_ptr<ServiceHost> winner;
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        ::close(holder);
        // The port has to be closed before this service can bind it, hence the order within the
        // thread.
        winner = std::make_unique<ServiceHost>();
        winner->Start("127.0.0.1", port);
    });
    OnlinePeer loser(port, ConnectScene(), true);
    // The join code accounts for one error line, so a second one means that the peer has failed
    // and ends the wait early.
    const bool hosting = StepUntil({&loser}, [&] { return Hosting(loser) || loser.Log().ErrorCount() > 1; });
    // The other thread writes `winner`, so it is read only after this join. Joining before the
    // first check also keeps a failed check from destroying a running thread.
    other.join();
    EXPECT_TRUE(hosting);
    EXPECT_TRUE(Hosting(loser));
    EXPECT_FALSE(loser.Services().Embedded());
    EXPECT_EQ(loser.Log().ErrorCount(), 1u) << "only the join code";
    ASSERT_TRUE(Connect(loser).currentLobby);
    EXPECT_TRUE(winner->State().FindLobby(Connect(loser).currentLobby->id));
}

TEST(NetworkConnectTest, ServicesThatStopMidSessionLeaveBothPeersRunningWithErrors) {
    // Held by pointer so that the services can be destroyed in the middle of the test while both
    // peers live on.
    auto services = std::make_unique<LocalServices>();
    OnlinePeer host(services->Port(), ConnectScene());
    ASSERT_TRUE(StepUntil({&host}, [&] { return Hosting(host); }));
    OnlinePeer client(services->Port(), ConnectScene());
    ASSERT_TRUE(StepUntil({&host, &client}, [&] { return Client(client); }));
    services.reset();
    ASSERT_TRUE(StepUntil(
        {&host, &client},
        [&] {
            return testing_support::LogHas(host.Log(), "Network: the connection to the relay was lost",
                                           LogLevel::Error) &&
                   testing_support::LogHas(client.Log(), "Network: the connection to the relay was lost",
                                           LogLevel::Error);
        },
        10.0));
    // The heartbeat goes on to a service that is gone, without a word.
    const std::uint64_t before = host.Services().HeartbeatsSent();
    const std::size_t errors = host.Log().ErrorCount();
    // One frame sends and brings the timer down to about 0.5. The remaining short frames do not
    // bring it past 15 again, so the count rises by exactly one.
    Connect(host).heartBeatTimer = 15.5f;
    for (int i = 0; i < 30; ++i) {
        host.Step();
        client.Step();
    }
    EXPECT_EQ(host.Services().HeartbeatsSent(), before + 1);
    EXPECT_EQ(host.Log().ErrorCount(), errors);
}
