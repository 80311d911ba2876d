#include "engine/net/NetworkManager.h"

#include <gtest/gtest.h>

#include "engine/net/MessageEncoder.h"
#include "engine/net/NetworkAnimator.h"
#include "engine/net/NetworkPrefab.h"
#include "engine/net/NetworkTransform.h"
#include "engine/net/RelayTransport.h"
#include "support/LocalServices.h"
#include "support/OnlinePeer.h"

using namespace engine;
using testing_support::LocalServices;
using testing_support::OnlinePeer;
using testing_support::StepUntil;

namespace {

struct OwnerTransform : NetworkTransform {
    bool OnIsServerAuthoritative() const override { return false; }
};
struct OwnerAnimator : NetworkAnimator {
    bool OnIsServerAuthoritative() const override { return false; }
};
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
    SceneObject& root = scene.CreateObject("Avatar");
    root.AddComponent<OwnerTransform>();
    root.AddComponent<SpawnCounter>();
    SceneObject& hand = scene.CreateObject("Hand", &root);
    hand.AddComponent<OwnerTransform>();
    hand.AddComponent<OwnerAnimator>().animator = hand.AddComponent<Animator>();
    SceneObject& marker = scene.CreateObject("Marker", &root);
    marker.AddComponent<NetworkTransform>();
    return root;
}

void BuildNetworkScene(Scene& scene) {
    SceneObject& network = scene.CreateObject("Network");
    network.AddComponent<RelayTransport>();
    NetworkPrefab& prefab = network.AddComponent<NetworkPrefab>();
    prefab.name = "Avatar";
    prefab.build = BuildAvatar;
}

RelayTransport& Transport(OnlinePeer& p) { return *p.Scene().FindComponent<RelayTransport>(); }

NetworkObject* Owned(OnlinePeer& p, bool own) {
    for (NetworkObject* o : p.Network()->SpawnedObjects())
        if (o->IsOwner() == own) return o;
    return nullptr;
}
NetworkObject* ById(OnlinePeer& p, std::uint32_t id) {
    for (NetworkObject* o : p.Network()->SpawnedObjects())
        if (o->NetworkObjectId() == id) return o;
    return nullptr;
}

class NetworkManagerTest : public ::testing::Test {
protected:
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
    std::unique_ptr<OnlinePeer> Client(const std::string& profile) {
        auto peer = std::make_unique<OnlinePeer>(services.Port(), BuildNetworkScene);
        const JoinAllocation j = services.SignedIn(profile)->JoinByCode(code);
        Transport(*peer).SetClientRelayData(j.relayServer.ipV4, j.relayServer.port, j.allocationIdBytes,
                                            j.key, j.connectionData, j.hostConnectionData, false);
        EXPECT_TRUE(NetworkManager::Of(peer->engine).StartClient());
        return peer;
    }
    bool Spawned(OnlinePeer& p, std::size_t n) {
        return p.Network() && p.Network()->SpawnedObjects().size() == n;
    }

    LocalServices services;
    std::unique_ptr<ServicesClient> hostAccount;
    Allocation allocation;
    std::string code;
    std::unique_ptr<OnlinePeer> host;
};

}  // namespace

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

TEST_F(NetworkManagerTest, OwnersPosesAndAnimatorValuesReachTheOthers) {
    auto client = Client("netcli02");
    ASSERT_TRUE(
        StepUntil({host.get(), client.get()}, [&] { return Spawned(*host, 2) && Spawned(*client, 2); }));
    SceneObject& mine = Owned(*client, true)->Object();
    const std::uint32_t id = Owned(*client, true)->NetworkObjectId();
    mine.SetPosition(Vec3(1.0f, 2.0f, 3.0f));
    mine.SetRotation(Euler(0.0f, 90.0f, 0.0f));
    SceneObject& hand = *mine.Children()[0];
    hand.SetPosition(Vec3(1.2f, 1.5f, 3.4f));
    hand.GetComponent<Animator>()->SetFloat("Grip", 0.75f);
    // The host moves the marker of the client's object; the client may not.
    ById(*host, id)->Object().Children()[1]->SetPosition(Vec3(0.0f, 5.0f, 0.0f));
    mine.Children()[1]->SetPosition(Vec3(9.0f, 9.0f, 9.0f));

    SceneObject& seen = ById(*host, id)->Object();
    ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
        return glm::distance(seen.Position(), Vec3(1.0f, 2.0f, 3.0f)) < 1e-4f &&
               seen.Children()[0]->GetComponent<Animator>()->GetFloat("Grip") == 0.75f &&
               glm::distance(mine.Children()[1]->Position(), seen.Children()[1]->Position()) < 1e-4f;
    }));
    EXPECT_LT(glm::distance(seen.Children()[0]->Position(), Vec3(1.2f, 1.5f, 3.4f)), 1e-4f);
    EXPECT_LT(glm::length(seen.Rotation() * kForward - Vec3(1.0f, 0.0f, 0.0f)), 1e-4f);
    // The marker keeps its place on the root as the host set it; the client's own write is overwritten.
    EXPECT_LT(glm::distance(seen.Children()[1]->LocalPosition(), Vec3(0.0f, 5.0f, 0.0f)), 1e-4f);
    EXPECT_LT(glm::distance(mine.Children()[1]->LocalPosition(), Vec3(0.0f, 5.0f, 0.0f)), 1e-4f);
}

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
    ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
        forger.Poll();
        return forger.GetState() == RelayConnection::State::Connected;
    }));
    for (std::uint32_t s = 1000; s < 1010; ++s)
        forger.Send(
            wire::kEveryone,
            MessageEncoder::Encode(TransformStateMessage{hostsObject, 0, s, Vec3(-7.0f), Quat(1, 0, 0, 0)}),
            true);
    forger.Send(wire::kEveryone, MessageEncoder::Encode(SpawnMessage{77, 1, "Avatar"}), true);
    forger.Send(wire::kEveryone, {1, 18, 200, 0, 1}, true);
    ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
        forger.Poll();
        return host->Network()->Decoder().Dropped(DropReason::NotOwner) == 10 &&
               client->Network()->Decoder().Dropped(DropReason::NotOwner) == 10 &&
               client->Network()->Decoder().Dropped(DropReason::Unexpected) >= 1 &&
               client->Network()->Decoder().Dropped(DropReason::BadLength) == 1;
    }));
    for (int i = 0; i < 10; ++i) {
        host->Step();
        client->Step();
    }
    EXPECT_LT(glm::distance(ById(*client, hostsObject)->Object().Position(), Vec3(4.0f, 0.0f, 0.0f)), 1e-4f);
    EXPECT_LT(glm::distance(hostsRoot.Position(), Vec3(4.0f, 0.0f, 0.0f)), 1e-4f);
    EXPECT_FALSE(ById(*client, 77));
    EXPECT_TRUE(testing_support::LogHas(host->Log(), "Network: dropped a message from peer",
                                        engine::LogLevel::Warning));
    EXPECT_EQ(host->Log().ErrorCount(), 0u);
}

TEST_F(NetworkManagerTest, APeerThatLeavesIsDespawnedEverywhereAndNothingBreaks) {
    auto a = Client("netcli04");
    auto b = Client("netcli05");
    ASSERT_TRUE(StepUntil({host.get(), a.get(), b.get()},
                          [&] { return Spawned(*host, 3) && Spawned(*a, 3) && Spawned(*b, 3); }));
    const std::uint32_t bsObject = Owned(*b, true)->NetworkObjectId();
    b.reset();
    ASSERT_TRUE(StepUntil({host.get(), a.get()}, [&] { return Spawned(*host, 2) && Spawned(*a, 2); }));
    EXPECT_FALSE(ById(*a, bsObject));
    EXPECT_EQ(host->Log().ErrorCount(), 0u);
    EXPECT_EQ(a->Log().ErrorCount(), 0u);
}

TEST_F(NetworkManagerTest, StartingTwiceOrWithoutATransportDoesNothingOrFails) {
    EXPECT_FALSE(NetworkManager::Of(host->engine).StartClient());
    OnlinePeer bare(services.Port(), [](Scene&) {});
    EXPECT_THROW(NetworkManager::Of(bare.engine).StartHost(), MissingReference);
    OnlinePeer noData(services.Port(), BuildNetworkScene);
    EXPECT_THROW(NetworkManager::Of(noData.engine).StartClient(), std::logic_error);
}
