/*
 * Runs whole engines against a local relay and checks what each peer ends up showing. The fixture
 * starts a host and hands its join code to further members: full clients, or bare relay
 * connections that can send any bytes and record what arrives. Nothing moves by itself in the
 * engines, so tests step the peers and poll the bare connections until a condition holds. Results
 * are read from scene objects, from the decoder's drop counters and from the logs. Rules about who
 * may write come from the avatar, where the owner drives the root and hand and the host drives the
 * marker.
 */
#include "engine/net/NetworkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/MessageEncoder.h"
#include "engine/net/NetworkAnimator.h"
#include "engine/net/NetworkPrefab.h"
#include "engine/net/NetworkTransform.h"
#include "engine/net/PoseQuantiser.h"
#include "engine/net/RelayTransport.h"
#include "support/LocalServices.h"
#include "support/OnlinePeer.h"

using namespace engine;
using testing_support::LocalServices;
using testing_support::OnlinePeer;
using testing_support::StepUntil;

namespace {

// Returning false hands authority to the object's owner; a plain NetworkTransform, as on the
// marker, leaves it with the host.
struct OwnerTransform : NetworkTransform {
    bool OnIsServerAuthoritative() const override { return false; }
};
struct OwnerAnimator : NetworkAnimator {
    bool OnIsServerAuthoritative() const override { return false; }
};
// Notes ownership inside the callback itself, so a test can tell that the owner was already known
// when OnNetworkSpawn ran, not just some time later.
struct SpawnCounter : NetworkBehaviour {
    int spawns = 0;
    bool ownerAtSpawn = false;
    void OnNetworkSpawn() override {
        ++spawns;
        ownerAtSpawn = IsOwner();
    }
};

// The player object: a root that its owner moves, a hand with an animator, and a marker that only the
// host moves (authority left to the host).
SceneObject& BuildAvatar(Scene& scene) {
    // The tests depend on this layout: the root is part 0, the hand part 1 and the marker part 2,
    // while Children()[0] is the hand and Children()[1] the marker. Adding or reordering parts
    // changes the numbers in the hand-made messages.
    SceneObject& root = scene.CreateObject("Avatar");
    root.AddComponent<OwnerTransform>();
    root.AddComponent<SpawnCounter>();
    SceneObject& hand = scene.CreateObject("Hand", &root);
    hand.AddComponent<OwnerTransform>();
    auto& animator = hand.AddComponent<OwnerAnimator>();
    animator.animator = hand.AddComponent<Animator>();
    // The place in this list is the index sent on the wire: 0 is Trigger, 1 is Grip, and 2 is the
    // first index past the end.
    animator.parameters = {"Trigger", "Grip"};
    SceneObject& marker = scene.CreateObject("Marker", &root);
    marker.AddComponent<NetworkTransform>();
    return root;
}

// Host and clients build the same scene. No avatar stands in it: the prefab only tells how to make
// one, and the name is what a SpawnMessage refers to.
void BuildNetworkScene(Scene& scene) {
    SceneObject& network = scene.CreateObject("Network");
    network.AddComponent<RelayTransport>();
    NetworkPrefab& prefab = network.AddComponent<NetworkPrefab>();
    prefab.name = "Avatar";
    prefab.build = BuildAvatar;
}

// Takes the quantised result without a check, so the position must be one that Quantise accepts.
QuantisedPose Pose(const Vec3& position) { return *PoseQuantiser::Quantise(position, Quat(1, 0, 0, 0)); }

RelayTransport& Transport(OnlinePeer& p) { return *p.Scene().FindComponent<RelayTransport>(); }

// Gives the first match, or null if there is none. With own set to false and more than two peers,
// which of the others comes back depends on the order of the list. The peer's network must already
// exist.
NetworkObject* Owned(OnlinePeer& p, bool own) {
    for (NetworkObject* o : p.Network()->SpawnedObjects())
        if (o->IsOwner() == own) return o;
    return nullptr;
}
// Null means that the peer has no such object, which the tests use to show that a spawn was
// refused or a despawn arrived.
NetworkObject* ById(OnlinePeer& p, std::uint32_t id) {
    for (NetworkObject* o : p.Network()->SpawnedObjects())
        if (o->NetworkObjectId() == id) return o;
    return nullptr;
}

class NetworkManagerTest : public ::testing::Test {
protected:
    // The order is needed: the join code comes from the allocation, and the relay data must be set
    // before StartHost, which throws without it. When this returns, the code is ready for Client
    // and Member.
    void SetUp() override {
        hostAccount = services.SignedIn("nethost1");
        allocation = hostAccount->CreateAllocation(4);
        code = hostAccount->GetJoinCode(allocation.allocationId);
        host = std::make_unique<OnlinePeer>(services.Port(), BuildNetworkScene);
        const auto& a = allocation;
        Transport(*host).SetHostRelayData(a.relayServer.ipV4, a.relayServer.port, a.allocationIdBytes, a.key,
                                          a.connectionData, false);
        ASSERT_TRUE(NetworkManager::Of(host->engine).StartHost());
    }
    // Only starts the client; the connection and the spawns happen while the test steps the peers.
    // The start is checked with EXPECT because ASSERT would return nothing from a function that
    // has to return a value.
    std::unique_ptr<OnlinePeer> Client(const std::string& profile) {
        auto peer = std::make_unique<OnlinePeer>(services.Port(), BuildNetworkScene);
        const JoinAllocation j = services.SignedIn(profile)->JoinByCode(code);
        Transport(*peer).SetClientRelayData(j.relayServer.ipV4, j.relayServer.port, j.allocationIdBytes,
                                            j.key, j.connectionData, j.hostConnectionData, false);
        EXPECT_TRUE(NetworkManager::Of(peer->engine).StartClient());
        return peer;
    }
    // Asks for the network first, since it may be null while the peer is still starting. The count
    // must match exactly, so it serves for leaving as well as for joining.
    bool Spawned(OnlinePeer& p, std::size_t n) {
        return p.Network() && p.Network()->SpawnedObjects().size() == n;
    }

    // A member of the allocation that is no program: it sends what a test writes and keeps what arrives.
    struct RawMember {
        RelayConnection connection;
        MessageDecoder decoder;
        std::uint32_t ownObject = 0;  // the player object the host spawned for it
        std::vector<std::pair<std::uint32_t, ObjectStateMessage>> states;  // from whom, what

        // Has to be called inside the waiting loops, as nothing else takes in this member's
        // events. Messages that fail to decode are passed over. The states pile up until a test
        // clears them, each with the peer number that came with the event.
        void Poll() {
            for (RelayConnection::Event& e : connection.Poll()) {
                if (e.kind != RelayConnection::Event::Kind::Data) continue;
                std::optional<NetMessage> m = decoder.Decode(e.payload);
                if (!m) continue;
                // Spawns of other players' objects arrive here too, so the owner is compared with
                // this connection's own id.
                if (const auto* spawn = std::get_if<SpawnMessage>(&*m);
                    spawn && spawn->owner == connection.ConnectionId())
                    ownObject = spawn->objectId;
                if (auto* state = std::get_if<ObjectStateMessage>(&*m)) states.emplace_back(e.peer, *state);
            }
        }
        void Send(const NetMessage& m) { connection.Send(wire::kEveryone, MessageEncoder::Encode(m), true); }
    };
    // Begins the connection and returns at once; the caller must poll until ownObject is no longer
    // 0.
    std::unique_ptr<RawMember> Member(const std::string& profile) {
        auto member = std::make_unique<RawMember>();
        member->connection.Connect(testing_support::ClientData(services.SignedIn(profile)->JoinByCode(code)));
        return member;
    }

    // Declared first and so destroyed last: the host, and the clients that live in the test
    // bodies, are gone before the services they talk to.
    LocalServices services;
    std::unique_ptr<ServicesClient> hostAccount;
    Allocation allocation;
    std::string code;
    std::unique_ptr<OnlinePeer> host;
};

}  // namespace

// Two peers give two objects on each side, one owned and one foreign. The loop runs the same
// checks from both views, and the ids are then matched across them.
TEST_F(NetworkManagerTest, EveryPeerGetsAPlayerObjectOwnedByItselfAndSeesTheOthers) {
    auto client = Client("netcli01");
    ASSERT_TRUE(
        StepUntil({host.get(), client.get()}, [&] { return Spawned(*host, 2) && Spawned(*client, 2); }));
    EXPECT_TRUE(host->Network()->IsHost());
    EXPECT_TRUE(client->Network()->IsClient());
    EXPECT_TRUE(testing_support::LogHas(host->Log(), "Network: started as host (connection "));
    EXPECT_TRUE(testing_support::LogHas(client->Log(), "Network: started as client (connection "));
    for (OnlinePeer* p : {host.get(), client.get()}) {
        NetworkObject* own = Owned(*p, true);
        NetworkObject* other = Owned(*p, false);
        ASSERT_TRUE(own && other);
        EXPECT_EQ(own->OwnerClientId(), p->Network()->LocalClientId());
        EXPECT_NE(other->OwnerClientId(), p->Network()->LocalClientId());
        const Ref<SpawnCounter> counter = own->Object().GetComponent<SpawnCounter>();
        EXPECT_EQ(counter->spawns, 1);
        EXPECT_TRUE(counter->ownerAtSpawn);
        EXPECT_FALSE(other->Object().GetComponent<SpawnCounter>()->ownerAtSpawn);
    }
    // The same objects under the same ids on both sides.
    EXPECT_EQ(ById(*client, Owned(*host, true)->NetworkObjectId())->OwnerClientId(),
              host->Network()->LocalClientId());
}

// Sends changes in both directions over one object: the client owns it and moves the root and
// hand, while the host moves the marker.
TEST_F(NetworkManagerTest, OwnersPosesAndAnimatorValuesReachTheOthers) {
    auto client = Client("netcli02");
    ASSERT_TRUE(
        StepUntil({host.get(), client.get()}, [&] { return Spawned(*host, 2) && Spawned(*client, 2); }));
    SceneObject& mine = Owned(*client, true)->Object();
    const std::uint32_t id = Owned(*client, true)->NetworkObjectId();
    mine.SetPosition(Vec3(1.0f, 2.0f, 3.0f));
    mine.SetRotation(Euler(0.0f, 90.0f, 0.0f));
    SceneObject& hand = *mine.Children()[0];
    // Set after the root has moved, because moving the root afterwards would carry the hand away
    // from this place.
    hand.SetPosition(Vec3(1.2f, 1.5f, 3.4f));
    hand.GetComponent<Animator>()->SetFloat("Grip", 0.75f);
    // The host moves the marker of the client's object; the client may not.
    ById(*host, id)->Object().Children()[1]->SetPosition(Vec3(0.0f, 5.0f, 0.0f));
    mine.Children()[1]->SetPosition(Vec3(9.0f, 9.0f, 9.0f));

    SceneObject& seen = ById(*host, id)->Object();
    ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
        // Positions are rounded to steps on the way and so get a tolerance. The animator value
        // travels as a plain float and must match exactly.
        return glm::distance(seen.Position(), Vec3(1.0f, 2.0f, 3.0f)) < 1e-4f &&
               seen.Children()[0]->GetComponent<Animator>()->GetFloat("Grip") == 0.75f &&
               glm::distance(mine.Children()[1]->Position(), seen.Children()[1]->Position()) < 1e-4f;
    }));
    EXPECT_LT(glm::distance(seen.Children()[0]->Position(), Vec3(1.2f, 1.5f, 3.4f)), 1e-4f);
    // A quarter turn about y brings the forward axis onto x.
    EXPECT_LT(glm::length(seen.Rotation() * kForward - Vec3(1.0f, 0.0f, 0.0f)), 1e-4f);
    // The marker keeps its place on the root as the host set it; the client's own write is overwritten.
    EXPECT_LT(glm::distance(seen.Children()[1]->LocalPosition(), Vec3(0.0f, 5.0f, 0.0f)), 1e-4f);
    // Local positions are compared because the root moves under the marker. The host placed it at
    // (0, 5, 0) with its copy of the root still at the origin, so it ends up at (1, 7, 3) in the
    // world.
    EXPECT_LT(glm::distance(mine.Children()[1]->LocalPosition(), Vec3(0.0f, 5.0f, 0.0f)), 1e-4f);
}

// Each forged message is well formed except the last, so the drops show the check on the sender
// and not the one on the format.
TEST_F(NetworkManagerTest, WritesFromAPeerThatIsNotTheOwnerAreDroppedWithAWarning) {
    auto client = Client("netcli03");
    ASSERT_TRUE(
        StepUntil({host.get(), client.get()}, [&] { return Spawned(*host, 2) && Spawned(*client, 2); }));
    const std::uint32_t hostsObject = Owned(*host, true)->NetworkObjectId();
    SceneObject& hostsRoot = Owned(*host, true)->Object();
    hostsRoot.SetPosition(Vec3(4.0f, 0.0f, 0.0f));

    // A member of the allocation that forges the host's object's pose, a spawn and a malformed message.
    RelayConnection forger;
    forger.Connect(testing_support::ClientData(services.SignedIn("forger01")->JoinByCode(code)));
    // The forger is polled inside the condition, since it is not an engine that StepUntil could
    // step.
    ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
        forger.Poll();
        return forger.GetState() == RelayConnection::State::Connected;
    }));
    for (std::uint32_t s = 1000; s < 1010; ++s)
        forger.Send(
            wire::kEveryone,
            MessageEncoder::Encode(ObjectStateMessage{hostsObject, s, {{0, Pose(Vec3(-7.0f))}}, {}}),
            true);
    forger.Send(wire::kEveryone, MessageEncoder::Encode(SpawnMessage{77, 1, "Avatar"}), true);
    // The header promises 200 bytes and one follows, so this is counted as BadLength.
    forger.Send(wire::kEveryone, {1, 18, 200, 0, 1}, true);
    ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
        forger.Poll();
        return host->Network()->Decoder().Dropped(DropReason::NotOwner) == 10 &&
               client->Network()->Decoder().Dropped(DropReason::NotOwner) == 10 &&
               client->Network()->Decoder().Dropped(DropReason::Unexpected) >= 1 &&
               client->Network()->Decoder().Dropped(DropReason::BadLength) == 1;
    }));
    // Further steps after the counters are right give a wrongly applied pose the time to show.
    for (int i = 0; i < 10; ++i) {
        host->Step();
        client->Step();
    }
    EXPECT_LT(glm::distance(ById(*client, hostsObject)->Object().Position(), Vec3(4.0f, 0.0f, 0.0f)), 1e-4f);
    EXPECT_LT(glm::distance(hostsRoot.Position(), Vec3(4.0f, 0.0f, 0.0f)), 1e-4f);
    EXPECT_FALSE(ById(*client, 77));
    EXPECT_TRUE(testing_support::LogHas(host->Log(), "Network: warning: dropped a message from peer"));
    // Dropped messages are logged as warnings; another peer's bad data must not count as an error
    // of the host.
    EXPECT_EQ(host->Log().ErrorCount(), 0u);
}

TEST_F(NetworkManagerTest, APeerThatLeavesIsDespawnedEverywhereAndNothingBreaks) {
    auto a = Client("netcli04");
    auto b = Client("netcli05");
    ASSERT_TRUE(StepUntil({host.get(), a.get(), b.get()},
                          [&] { return Spawned(*host, 3) && Spawned(*a, 3) && Spawned(*b, 3); }));
    // The id is kept as a number because the object is destroyed along with its peer on the next
    // line.
    const std::uint32_t bsObject = Owned(*b, true)->NetworkObjectId();
    b.reset();
    ASSERT_TRUE(StepUntil({host.get(), a.get()}, [&] { return Spawned(*host, 2) && Spawned(*a, 2); }));
    EXPECT_FALSE(ById(*a, bsObject));
    EXPECT_EQ(host->Log().ErrorCount(), 0u);
    EXPECT_EQ(a->Log().ErrorCount(), 0u);
}

// Three ways a start can fail: an engine already running as host answers false, a scene without a
// transport throws MissingReference, and a transport without relay data throws std::logic_error.
TEST_F(NetworkManagerTest, StartingTwiceOrWithoutATransportDoesNothingOrFails) {
    EXPECT_FALSE(NetworkManager::Of(host->engine).StartClient());
    OnlinePeer bare(services.Port(), [](Scene&) {});
    EXPECT_THROW(NetworkManager::Of(bare.engine).StartHost(), MissingReference);
    OnlinePeer noData(services.Port(), BuildNetworkScene);
    EXPECT_THROW(NetworkManager::Of(noData.engine).StartClient(), std::logic_error);
}

// The forger's own player object: the relay vouches for it as the owner, so only the message itself can
// be at fault. Each bad message also moves the root; none of it lands on either peer.
TEST_F(NetworkManagerTest, AnOwnersMessageOutOfRangeOrOutOfItsPartsIsDroppedWholeAndCounted) {
    auto client = Client("netcli06");
    auto owner = Member("netraw01");
    ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
        owner->Poll();
        return Spawned(*host, 3) && Spawned(*client, 3) && owner->ownObject != 0;
    }));
    const std::uint32_t id = owner->ownObject;
    const Vec3 good(1.0f, 2.0f, 3.0f), bad(5.0f, 5.0f, 5.0f);
    // Sequence 10 is the mark for the cases below: the late one uses 9, and the others use 20 and
    // up, so they cannot be dropped for age.
    owner->Send(ObjectStateMessage{id, 10, {{0, Pose(good)}}, {{0, {{1, 0.25f}}}}});
    // Checks the root and the grip together, so a message applied only in part fails as surely as
    // one applied whole.
    const auto shows = [&](OnlinePeer& p, const Vec3& at, float grip) {
        SceneObject& seen = ById(p, id)->Object();
        return glm::distance(seen.Position(), at) < 1e-4f &&
               seen.Children()[0]->GetComponent<Animator>()->GetFloat("Grip") == grip;
    };
    ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
        owner->Poll();
        return shows(*host, good, 0.25f) && shows(*client, good, 0.25f);
    }));

    // Sent unharmed at the end with sequence 20, after refused messages numbered up to 24. It can
    // land only if a refused message leaves the last applied sequence alone; otherwise it would be
    // dropped as old.
    const std::vector<std::uint8_t> valid =
        MessageEncoder::Encode(ObjectStateMessage{id, 20, {{0, Pose(bad)}}, {{0, {{1, 0.75f}}}}});
    // Root pose at body offset 14 (position) and 26 (rotation: the left-out component, then the others).
    auto tooLarge = valid;
    std::fill_n(tooLarge.begin() + 26, 7, 0xff);
    tooLarge[33] = 0x7f;
    auto pastRange = valid;
    // Byte 17 is the highest byte of x, so x becomes at least 0x7f000000, or 2130706432 steps.
    pastRange[17] = 0x7f;  // x far past the range
    // The first two cases break the limits of the format itself. The rest are valid on the wire
    // and can be judged only against the object: its parts, its animators, their parameters, who
    // has authority and what was applied before.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        DropReason reason;
    } cases[] = {
        {"rotation quantised out of range", tooLarge, DropReason::OutOfBounds},
        {"position quantised out of range", pastRange, DropReason::OutOfBounds},
        {"a part the object lacks",
         MessageEncoder::Encode(ObjectStateMessage{id, 21, {{0, Pose(bad)}, {3, Pose(bad)}}, {}}),
         DropReason::OutOfBounds},
        {"an animator the object lacks",
         MessageEncoder::Encode(ObjectStateMessage{id, 22, {{0, Pose(bad)}}, {{1, {{0, 1.0f}}}}}),
         DropReason::OutOfBounds},
        {"a parameter past the animator's list",
         MessageEncoder::Encode(ObjectStateMessage{id, 23, {{0, Pose(bad)}}, {{0, {{1, 0.75f}, {2, 1.0f}}}}}),
         DropReason::OutOfBounds},
        {"the host's marker beside the owner's root",
         MessageEncoder::Encode(ObjectStateMessage{id, 24, {{0, Pose(bad)}, {2, Pose(bad)}}, {}}),
         DropReason::NotOwner},
        {"older than what was applied", MessageEncoder::Encode(ObjectStateMessage{id, 9, {{0, Pose(bad)}}, {}}),
         DropReason::OutOfOrder},
    };
    for (const auto& c : cases) {
        // Several cases share a reason and the peers live through the whole loop, so each one
        // looks for a rise of one and not for a fixed count.
        const std::uint64_t hostBefore = host->Network()->Decoder().Dropped(c.reason);
        const std::uint64_t clientBefore = client->Network()->Decoder().Dropped(c.reason);
        // Goes straight to the connection, because RawMember::Send would encode a message and
        // these bytes must stay as they are.
        owner->connection.Send(wire::kEveryone, c.bytes, true);
        ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
            owner->Poll();
            return host->Network()->Decoder().Dropped(c.reason) == hostBefore + 1 &&
                   client->Network()->Decoder().Dropped(c.reason) == clientBefore + 1;
        })) << c.name;
        EXPECT_TRUE(shows(*host, good, 0.25f) && shows(*client, good, 0.25f)) << c.name;
    }
    // The same message whole and in range lands.
    owner->connection.Send(wire::kEveryone, valid, true);
    EXPECT_TRUE(StepUntil({host.get(), client.get()}, [&] {
        owner->Poll();
        return shows(*host, bad, 0.75f) && shows(*client, bad, 0.75f);
    }));
}

// What the client sends for its own object, seen by a member that only listens.
TEST_F(NetworkManagerTest, AnOwnerSendsOnlyWhatChangedAndAllOfItNowAndThenSoAMissedChangeHeals) {
    auto client = Client("netcli07");
    auto listener = Member("netraw02");
    ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
        listener->Poll();
        return Spawned(*host, 3) && Spawned(*client, 3) && listener->ownObject != 0;
    }));
    NetworkObject& mine = *Owned(*client, true);
    const std::uint32_t id = mine.NetworkObjectId();
    const std::uint32_t from = client->Network()->LocalClientId();
    // The listener hears the host and its own object's traffic too, so both the sender and the
    // object id have to match.
    const auto fromClient = [&](const auto& entry) { return entry.first == from && entry.second.objectId == id; };
    // A full state of the client's object: its root and hand (the host moves the marker) and both of the
    // hand's parameters.
    const auto full = [](const ObjectStateMessage& m) {
        return m.poses.size() == 2 && m.poses[0].part == 0 && m.poses[1].part == 1 && m.animators.size() == 1 &&
               m.animators[0].values.size() == 2;
    };
    // Wait for a full state, so that the next ones to come are not.
    ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
        listener->Poll();
        const bool got = std::any_of(listener->states.begin(), listener->states.end(), [&](const auto& e) {
            return fromClient(e) && e.second.sequence % NetworkManager::kFullStateFrames == 0;
        });
        // Emptied after each fruitless look, so only new arrivals are searched the next time.
        if (!got) listener->states.clear();
        return got;
    }));
    listener->states.clear();

    SceneObject& hand = *mine.Object().Children()[0];
    hand.SetPosition(hand.Position() + Vec3(0.0f, 0.1f, 0.0f));
    ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
        listener->Poll();
        return std::any_of(listener->states.begin(), listener->states.end(), fromClient);
    }));
    // The change, and the same again in the frames after it: the hand alone.
    for (int i = 0; i < NetworkManager::kChangeRepeats + 2; ++i) {
        // Two frames more than the number of repeats, so that a repeat too many would be caught
        // and the sending is over before the quiet stretch below.
        host->Step();
        client->Step();
        listener->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::size_t changes = 0;
    for (const auto& [source, m] : listener->states) {
        if (source != from || m.objectId != id || m.sequence % NetworkManager::kFullStateFrames == 0) continue;
        // Must stop the test on failure, as the next line reads the first pose.
        ASSERT_EQ(m.poses.size(), 1u);
        EXPECT_EQ(m.poses[0].part, 1);
        EXPECT_TRUE(m.animators.empty());
        ++changes;
    }
    // One first sending and up to kChangeRepeats more. The count may fall short because a full
    // state can come due in one of these frames, and those are skipped above.
    EXPECT_GE(changes, 1u);
    EXPECT_LE(changes, static_cast<std::size_t>(NetworkManager::kChangeRepeats + 1));

    // Standing still, the client sends only full states; one of them puts back a pose that the host
    // lost (here: overwrote itself).
    listener->states.clear();
    SceneObject& seen = ById(*host, id)->Object();
    const Vec3 truth = mine.Object().Position();
    // Only the host's copy is moved. The client sees no change of its own to report, so nothing
    // but a full state can bring the root back.
    seen.SetPosition(truth + Vec3(3.0f, 0.0f, 0.0f));
    for (std::uint32_t i = 0; i < 2 * NetworkManager::kFullStateFrames; ++i) {
        host->Step();
        client->Step();
        listener->Poll();
        // The relay's own thread passes messages on.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_LT(glm::distance(seen.Position(), truth), 1e-4f);
    std::size_t fulls = 0;
    for (const auto& e : listener->states) {
        if (!fromClient(e)) continue;
        EXPECT_TRUE(full(e.second) && e.second.sequence % NetworkManager::kFullStateFrames == 0)
            << "sequence " << e.second.sequence;
        ++fulls;
    }
    // Any run of 2 * kFullStateFrames frames holds two multiples of kFullStateFrames, so two full
    // states fall due. One is enough here, as the last may still be on its way when the loop ends.
    EXPECT_GE(fulls, 1u);
    EXPECT_LE(fulls, 2u);
}
