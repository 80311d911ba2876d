/*
 * Connects members through a relay on this machine and checks who hears of whom, who receives
 * what, and who is refused. Meet signs in a host, opens an allocation, and lets clients in one
 * after another by its join code; tests then send from some members and poll until the expected
 * events are there. A Member learns of events only when it is polled, so the waits go through
 * PollUntil with a poll step and a condition. That a message did not arrive can only be checked
 * after a pause and one more poll.
 */
#include "engine/net/RelayConnection.h"

#include <gtest/gtest.h>

#include "engine/net/EnetRuntime.h"
#include "engine/net/ServiceError.h"
#include "support/LocalServices.h"

using namespace engine;
using testing_support::ClientData;
using testing_support::HostData;
using testing_support::LocalServices;
using testing_support::PollUntil;

namespace {

// A member of an allocation with everything it received.
struct Member {
    RelayConnection connection;
    std::vector<RelayConnection::Event> events;

    void Poll() {
        for (auto& e : connection.Poll())
            events.push_back(std::move(e));
    }
    // Searches the whole history, so once true it stays true. That lets a PollUntil condition ask
    // for several events at once, whatever order they come in.
    bool Got(RelayConnection::Event::Kind kind, std::uint32_t peer) const {
        for (const auto& e : events)
            if (e.kind == kind && e.peer == peer) return true;
        return false;
    }
    std::vector<std::vector<std::uint8_t>> Payloads() const {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& e : events)
            if (e.kind == RelayConnection::Event::Kind::Data) out.push_back(e.payload);
        return out;
    }
};

class RelayConnectionTest : public ::testing::Test {
protected:
    // A host and `clients` clients of one allocation of `size`, all connected.
    void Meet(int size, int clients) {
        // The running numbers give each host and client its own profile, even over two calls of
        // Meet in one test. A repeated profile would sign in as the same player and get that
        // player's slot again.
        auto hostClient = services.SignedIn("h" + std::to_string(allocations++));
        const Allocation allocation = hostClient->CreateAllocation(size);
        code = hostClient->GetJoinCode(allocation.allocationId);
        host = std::make_unique<Member>();
        host->connection.Connect(HostData(allocation));
        ASSERT_TRUE(Connected(*host));
        for (int i = 0; i < clients; ++i) {
            auto m = std::make_unique<Member>();
            m->connection.Connect(
                ClientData(services.SignedIn("c" + std::to_string(joins++))->JoinByCode(code)));
            // The new member is not in the list yet, so it is polled as the extra one while the
            // host and the earlier members go on being polled.
            ASSERT_TRUE(Connected(*m));
            members.push_back(std::move(m));
        }
    }
    // Waits until the state leaves Connecting in either direction, so a refusal ends the wait at
    // once; only then does it tell success from refusal.
    bool Connected(Member& m) {
        return PollUntil([&] { PollAll(m); },
                         [&] { return m.connection.GetState() != RelayConnection::State::Connecting; }) &&
               m.connection.GetState() == RelayConnection::State::Connected;
    }
    // The extra member may be the host itself, as in Meet, and is then polled just once. It must
    // not be in the list already.
    void PollAll(Member& extra) {
        if (host) host->Poll();
        for (auto& m : members)
            m->Poll();
        if (&extra != host.get()) extra.Poll();
    }
    void PollAll() {
        if (host) host->Poll();
        for (auto& m : members)
            m->Poll();
    }

    // Declared first and so destroyed last: the members and the host go before the services they
    // are connected to.
    LocalServices services;
    std::string code;
    std::unique_ptr<Member> host;
    std::vector<std::unique_ptr<Member>> members;
    int allocations = 0;
    int joins = 0;
};

}  // namespace

TEST_F(RelayConnectionTest, MembersLearnOfEachOtherAndTheHost) {
    Meet(4, 2);
    const std::uint32_t hostId = host->connection.ConnectionId();
    Member& a = *members[0];
    Member& b = *members[1];
    EXPECT_EQ(a.connection.HostConnectionId(), hostId);
    EXPECT_EQ(b.connection.HostConnectionId(), hostId);
    ASSERT_TRUE(
        PollUntil([&] { PollAll(); },
                  [&] {
                      // b connected after a, so its Joined event for a shows that a newcomer also
                      // hears of those already there.
                      return host->Got(RelayConnection::Event::Kind::Joined, a.connection.ConnectionId()) &&
                             host->Got(RelayConnection::Event::Kind::Joined, b.connection.ConnectionId()) &&
                             b.Got(RelayConnection::Event::Kind::Joined, a.connection.ConnectionId());
                  }));
    // The condition below still reads b's id after the close, so the id has to stay readable on a
    // closed connection.
    b.connection.Close();
    EXPECT_TRUE(PollUntil(
        [&] { PollAll(); },
        [&] { return host->Got(RelayConnection::Event::Kind::Left, b.connection.ConnectionId()); }));
}

TEST_F(RelayConnectionTest, ForwardsToEveryOtherMemberOrToOneAndNeverBack) {
    Meet(4, 2);
    Member& a = *members[0];
    Member& b = *members[1];
    // Of these three sends the host gets one (the first), b gets two (the first and second), and a
    // gets none, not even the one addressed to itself.
    a.connection.Send(wire::kEveryone, {1, 2, 3}, true);
    a.connection.Send(b.connection.ConnectionId(), {4}, true);
    a.connection.Send(a.connection.ConnectionId(), {5}, true);
    ASSERT_TRUE(PollUntil([&] { PollAll(); },
                          [&] { return host->Payloads().size() == 1 && b.Payloads().size() == 2; }));
    EXPECT_EQ(b.Payloads()[1], std::vector<std::uint8_t>{4});
    EXPECT_EQ(host->events.back().peer, a.connection.ConnectionId());
    // The wait ended as soon as the expected messages were in; a stray one could still be under
    // way, so it gets time to arrive before its absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PollAll();
    EXPECT_TRUE(a.Payloads().empty()) << "nothing comes back to its sender";
    EXPECT_EQ(host->Payloads().size(), 1u);
}

TEST_F(RelayConnectionTest, NothingCrossesFromOneAllocationToAnother) {
    Meet(4, 1);
    auto firstHost = std::move(host);
    auto firstMember = std::move(members[0]);
    // The move left a null pointer in the list, which PollAll would call through; it checks only
    // the host for null.
    members.clear();
    Meet(4, 1);
    firstMember->connection.Send(wire::kEveryone, {7}, true);
    // A target id that lives in the other allocation is not reachable either.
    firstMember->connection.Send(members[0]->connection.ConnectionId(), {8}, true);
    ASSERT_TRUE(PollUntil(
        [&] {
            // The first pair is no longer in the fixture, so PollAll reaches the second allocation
            // only and these two are polled by hand.
            firstHost->Poll();
            PollAll();
            firstMember->Poll();
        },
        [&] { return firstHost->Payloads().size() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PollAll();
    EXPECT_TRUE(host->Payloads().empty());
    EXPECT_TRUE(members[0]->Payloads().empty());
}

TEST_F(RelayConnectionTest, RefusesAWrongKeyAnUnknownAllocationAndASlotTwice) {
    Meet(4, 1);
    auto joiner = services.SignedIn("wrongkey");
    RelayServerData data = ClientData(joiner->JoinByCode(code));

    // Each case spoils valid data in one way. Meet signed in its first client as c0, and a player
    // who joins again keeps its slot, so the last case names a slot whose member is still
    // connected.
    const struct {
        const char* name;
        std::function<void(RelayServerData&)> change;
        RefusalReason reason;
    } cases[] = {
        {"wrong key", [](RelayServerData& d) { d.key[0] ^= 1; }, RefusalReason::BadProof},
        {"unknown allocation", [](RelayServerData& d) { d.allocationId[5] ^= 1; },
         RefusalReason::UnknownAllocation},
        {"someone else's slot",
         [&](RelayServerData& d) { d = ClientData(services.SignedIn("c0")->JoinByCode(code)); },
         RefusalReason::Full},
    };
    for (const auto& c : cases) {
        RelayServerData wrong = data;
        c.change(wrong);
        Member m;
        m.connection.Connect(wrong);
        EXPECT_FALSE(Connected(m)) << c.name;
        EXPECT_EQ(m.connection.GetState(), RelayConnection::State::Refused) << c.name;
        EXPECT_EQ(m.connection.Refusal(), c.reason) << c.name;
    }
    EXPECT_EQ(services.Host().Relay().Refused(), 3u);
}

TEST_F(RelayConnectionTest, TwentyMembersMeetAndATwentyFirstIsRefused) {
    Meet(20, 19);
    // The host counts too: 1 + 19 fills all 20 slots. The next player already fails at the join
    // code and never gets data to connect with.
    EXPECT_THROW(services.SignedIn("twentyfirst")->JoinByCode(code), ServiceError);
    ASSERT_TRUE(PollUntil([&] { PollAll(); },
                          [&] {
                              int joined = 0;
                              for (const auto& e : host->events)
                                  joined += e.kind == RelayConnection::Event::Kind::Joined;
                              return joined == 19;
                          }));
}

TEST_F(RelayConnectionTest, GarbageBeforeTheProofIsRefusedAndCounted) {
    Meet(2, 0);
    EnsureEnet();
    // A bare ENet client with one peer and one channel, so that the test can send bytes of its own
    // choice in place of a proof.
    ENetHost* raw = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = services.Host().RelayPort();
    ENetPeer* peer = enet_host_connect(raw, &address, 1, 0);
    MessageDecoder decoder;
    std::optional<NetMessage> answer;
    bool sent = false;
    PollUntil(
        [&] {
            ENetEvent event;
            // The zero timeout only drains what is waiting; PollUntil does the waiting between
            // rounds.
            while (enet_host_service(raw, &event, 0) > 0) {
                if (event.type == ENET_EVENT_TYPE_CONNECT && !sent) {
                    const std::uint8_t garbage[] = {1, 2, 0, 0, 0xde, 0xad};
                    enet_peer_send(peer, 0,
                                   enet_packet_create(garbage, sizeof garbage, ENET_PACKET_FLAG_RELIABLE));
                    sent = true;
                } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    auto m = decoder.Decode({event.packet->data, event.packet->dataLength});
                    if (m && std::holds_alternative<RefusedMessage>(*m)) answer = m;
                    // A received packet belongs to the receiver and is freed here after decoding,
                    // while a sent one passes to ENet.
                    enet_packet_destroy(event.packet);
                }
            }
        },
        [&] { return answer.has_value(); });
    // Destroyed before the assertion, which would leave the test early and leak the host.
    enet_host_destroy(raw);
    ASSERT_TRUE(answer);
    EXPECT_EQ(std::get<RefusedMessage>(*answer).reason, RefusalReason::Protocol);
    EXPECT_EQ(services.Host().Relay().Dropped(), 1u);
}
