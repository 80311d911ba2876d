// Network costs: the decoder's throughput, a relay round trip on loopback, and an avatar's traffic and pose
// latency with 2 and 20 peers. Run: make bench
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/MessageDecoder.h"
#include "engine/net/MessageEncoder.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkPrefab.h"
#include "engine/net/RelayConnection.h"
#include "engine/net/RelayTransport.h"
#include "engine/services/ServiceHost.h"
#include "engine/net/ServicesClient.h"
#include "scenes/OnlineScene.h"
#include "src/online/VRRIgReferences.h"

namespace {

void BM_DecodeMessages(benchmark::State& state) {
    using namespace engine;
    const std::vector<std::vector<std::uint8_t>> messages{
        MessageEncoder::Encode(TransformStateMessage{7, 2, 10, Vec3(1, 2, 3), Quat(1, 0, 0, 0)}),
        MessageEncoder::Encode(AnimatorStateMessage{7, 1, 10, {{"Trigger", 0.5f}, {"Grip", 1.0f}}}),
        MessageEncoder::Encode(DeliveredMessage{3, std::vector<std::uint8_t>(45, 1)}),
        MessageEncoder::Encode(SpawnMessage{7, 3, "Avatar"}),
    };
    MessageDecoder decoder;
    std::size_t bytes = 0;
    for (auto _ : state)
        for (const auto& m : messages) {
            benchmark::DoNotOptimize(decoder.Decode(m));
            bytes += m.size();
        }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * messages.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_DecodeMessages);

// One payload from a client through the relay to the host and back, polling both ends.
void BM_RelayRoundTrip(benchmark::State& state) {
    using namespace engine;
    ServiceHost services;
    services.Start("127.0.0.1", 0);
    ServicesClient hostClient("127.0.0.1", services.Port()), joiner("127.0.0.1", services.Port());
    hostClient.Initialize("benchhst");
    hostClient.SignInAnonymously();
    joiner.Initialize("benchjnr");
    joiner.SignInAnonymously();
    const Allocation a = hostClient.CreateAllocation(2);
    const JoinAllocation j = joiner.JoinByCode(hostClient.GetJoinCode(a.allocationId));
    RelayConnection host, client;
    host.Connect(
        {a.relayServer.ipV4, a.relayServer.port, a.allocationIdBytes, a.key, a.connectionData, {}, false});
    client.Connect({j.relayServer.ipV4, j.relayServer.port, j.allocationIdBytes, j.key, j.connectionData,
                    j.hostConnectionData, false});
    while (host.GetState() != RelayConnection::State::Connected ||
           client.GetState() != RelayConnection::State::Connected) {
        host.Poll();
        client.Poll();
    }
    const std::vector<std::uint8_t> payload(45, 7);
    for (auto _ : state) {
        client.Send(client.HostConnectionId(), payload, true);
        bool back = false;
        while (!back) {
            for (const auto& e : host.Poll())
                if (e.kind == RelayConnection::Event::Kind::Data) host.Send(e.peer, e.payload, true);
            for (const auto& e : client.Poll())
                back |= e.kind == RelayConnection::Event::Kind::Data;
        }
    }
}
BENCHMARK(BM_RelayRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

namespace {

// Peers of one allocation in this process, each with a rig and the online scene's avatar, stepped in turn
// at 60 frames a second of game time.
struct AvatarSession {
    explicit AvatarSession(int peers) {
        using namespace engine;
        services.Start("127.0.0.1", 0);
        ServicesClient host("127.0.0.1", services.Port());
        host.Initialize("benchavh");
        host.SignInAnonymously();
        const Allocation a = host.CreateAllocation(peers);
        const std::string code = host.GetJoinCode(a.allocationId);
        for (int i = 0; i < peers; ++i) {
            auto e = std::make_unique<Engine>();
            e->LoadSceneNow("Avatars", [](Scene& scene) {
                SceneObject& rig = scene.CreateObject("Rig");
                auto& refs = rig.AddComponent<maniobra::VRRIgReferences>();
                refs.root = rig;
                refs.head = scene.CreateObject("Head", &rig);
                refs.leftHand = scene.CreateObject("Left", &rig);
                refs.rightHand = scene.CreateObject("Right", &rig);
                SceneObject& network = scene.CreateObject("Network");
                network.AddComponent<RelayTransport>();
                auto& prefab = network.AddComponent<NetworkPrefab>();
                prefab.name = "Avatar";
                prefab.build = maniobra::BuildAvatar;
            });
            RelayTransport& t = *e->ActiveScene().FindComponent<RelayTransport>();
            if (i == 0) {
                t.SetHostRelayData(a.relayServer.ipV4, a.relayServer.port, a.allocationIdBytes, a.key,
                                   a.connectionData, false);
                NetworkManager::Of(*e).StartHost();
            } else {
                ServicesClient joiner("127.0.0.1", services.Port());
                joiner.Initialize("benchav" + std::to_string(i));
                joiner.SignInAnonymously();
                const JoinAllocation j = joiner.JoinByCode(code);
                t.SetClientRelayData(j.relayServer.ipV4, j.relayServer.port, j.allocationIdBytes, j.key,
                                     j.connectionData, j.hostConnectionData, false);
                NetworkManager::Of(*e).StartClient();
            }
            engines.push_back(std::move(e));
        }
        while (!AllSee(static_cast<std::size_t>(peers)))
            Step();
    }
    bool AllSee(std::size_t avatars) {
        for (auto& e : engines)
            if (engine::NetworkManager::Of(*e).SpawnedObjects().size() != avatars) return false;
        return true;
    }
    void Step() {
        for (auto& e : engines)
            e->RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    engine::ServiceHost services;
    std::vector<std::unique_ptr<engine::Engine>> engines;
};

// Bytes a peer sends per second for its avatar over the raw pose payload at the frame rate (four parts,
// position and rotation as floats: 4 x 28 bytes x 60), and the frames from the owner's move until the
// last other peer shows it.
void BM_AvatarTraffic(benchmark::State& state) {
    using namespace engine;
    const int peers = static_cast<int>(state.range(0));
    AvatarSession session(peers);
    Engine& owner = *session.engines[1 % peers];
    NetworkManager& network = NetworkManager::Of(owner);
    std::uint32_t ownId = 0;
    for (NetworkObject* o : network.SpawnedObjects())
        if (o->IsOwner()) ownId = o->NetworkObjectId();
    double ratio = 0.0, latency = 0.0;
    float x = 0.0f;
    for (auto _ : state) {
        const std::uint64_t before = network.BytesSent();
        constexpr int kFrames = 60;
        for (int i = 0; i < kFrames; ++i)
            session.Step();
        ratio = static_cast<double>(network.BytesSent() - before) / (4.0 * 28.0 * kFrames);
        // Move the rig and count the frames until every other peer shows the avatar there.
        x += 1.0f;
        maniobra::VRRIgReferences::singleton->root->SetPosition(Vec3(x, 0.0f, 0.0f));
        int frames = 0;
        for (;;) {
            session.Step();
            ++frames;
            bool all = true;
            for (auto& e : session.engines)
                for (NetworkObject* o : NetworkManager::Of(*e).SpawnedObjects())
                    if (o->NetworkObjectId() == ownId && std::abs(o->Object().Position().x - x) > 1e-3f)
                        all = false;
            if (all || frames > 600) break;
        }
        latency = frames;
    }
    state.counters["bytes_over_raw_pose"] = ratio;
    state.counters["latency_frames"] = latency;
}
BENCHMARK(BM_AvatarTraffic)->Arg(2)->Arg(20)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
