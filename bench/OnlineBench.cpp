// The online mode's costs: what an avatar sends, how soon the others show it, and a frame of
// "OnlineScene" with the avatars of 20 trainees. Run: make bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkPrefab.h"
#include "engine/net/OnlineServices.h"
#include "engine/net/RelayTransport.h"
#include "engine/net/ServiceHost.h"
#include "engine/net/ServicesClient.h"
#include "scenes/BuildList.h"
#include "scenes/OnlineScene.h"
#include "src/online/VRRIgReferences.h"

namespace {

using namespace engine;

// A scene of a rig and the online scene's player object, nothing else.
void BuildAvatarScene(Scene& scene) {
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
}

// A peer with the avatar scene that joins the allocation of `code` as a client.
std::unique_ptr<Engine> JoiningPeer(std::uint16_t port, const std::string& profile, const std::string& code) {
    auto e = std::make_unique<Engine>();
    e->LoadSceneNow("Avatars", BuildAvatarScene);
    ServicesClient joiner("127.0.0.1", port);
    joiner.Initialize(profile);
    joiner.SignInAnonymously();
    const JoinAllocation j = joiner.JoinByCode(code);
    e->ActiveScene().FindComponent<RelayTransport>()->SetClientRelayData(
        j.relayServer.ipV4, j.relayServer.port, j.allocationIdBytes, j.key, j.connectionData,
        j.hostConnectionData, false);
    NetworkManager::Of(*e).StartClient();
    return e;
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

bool Sees(Engine& e, std::size_t avatars) {
    const NetworkManager* network = NetworkManager::Find(e);
    return network && network->SpawnedObjects().size() == avatars;
}

// The rig that every owner in this process copies (the last one created: one per process), moved on a
// path of its own at frame `f`: every part turns and moves, and every hand value changes.
void MoveRig(std::vector<std::unique_ptr<Engine>>& engines, int f) {
    const float t = static_cast<float>(f) / 60.0f;
    const maniobra::VRRIgReferences& rig = *maniobra::VRRIgReferences::singleton;
    rig.root->SetPosition(Vec3(std::sin(t), 0.0f, std::cos(t)));
    rig.root->SetRotation(AngleAxis(20.0f * t, kUp));
    rig.head->SetLocalPosition(Vec3(0.05f * std::sin(3.0f * t), 1.6f, 0.0f));
    rig.head->SetLocalRotation(AngleAxis(10.0f * std::sin(2.0f * t), kRight));
    rig.leftHand->SetLocalPosition(Vec3(-0.25f, 1.0f + 0.1f * std::sin(t), 0.3f));
    rig.leftHand->SetLocalRotation(AngleAxis(30.0f * t, kForward));
    rig.rightHand->SetLocalPosition(Vec3(0.25f, 1.0f, 0.3f + 0.1f * std::cos(t)));
    rig.rightHand->SetLocalRotation(AngleAxis(-25.0f * t, kForward));
    for (auto& e : engines)
        for (const char* side : {"Left", "Right"}) {
            e->GetInput().SetActionValue(std::string(side) + "Pinch", 0.5f + 0.5f * std::sin(2.0f * t));
            e->GetInput().SetActionValue(std::string(side) + "Grip", 0.5f + 0.5f * std::cos(2.0f * t));
        }
}

// Peers of one allocation in this process, each with a rig and the online scene's avatar, stepped in turn
// at 60 frames a second of game time.
struct AvatarSession {
    explicit AvatarSession(int peers) {
        services.Start("127.0.0.1", 0);
        ServicesClient host("127.0.0.1", services.Port());
        host.Initialize("benchavh");
        host.SignInAnonymously();
        const Allocation a = host.CreateAllocation(peers);
        const std::string code = host.GetJoinCode(a.allocationId);
        auto first = std::make_unique<Engine>();
        first->LoadSceneNow("Avatars", BuildAvatarScene);
        first->ActiveScene().FindComponent<RelayTransport>()->SetHostRelayData(
            a.relayServer.ipV4, a.relayServer.port, a.allocationIdBytes, a.key, a.connectionData, false);
        NetworkManager::Of(*first).StartHost();
        engines.push_back(std::move(first));
        for (int i = 1; i < peers; ++i)
            engines.push_back(JoiningPeer(services.Port(), "benchav" + std::to_string(i), code));
        while (!AllSee(static_cast<std::size_t>(peers)))
            Step();
    }
    bool AllSee(std::size_t avatars) {
        for (auto& e : engines)
            if (!Sees(*e, avatars)) return false;
        return true;
    }
    void Step() {
        for (auto& e : engines)
            e->RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    ServiceHost services;
    std::vector<std::unique_ptr<Engine>> engines;
};

// Bytes a peer sends for its avatar over the raw pose payload at the frame rate (four parts, position
// and rotation as floats: 4 x 28 bytes a frame), our messages and the relay's framing without the UDP
// and ENet headers, with the rig standing still or moving every part and hand value every frame; and
// the frames from the owner's move until the last other peer shows it.
void BM_AvatarTraffic(benchmark::State& state) {
    const int peers = static_cast<int>(state.range(0));
    const bool moving = state.range(1) != 0;
    AvatarSession session(peers);
    Engine& owner = *session.engines[1 % peers];
    NetworkManager& network = NetworkManager::Of(owner);
    std::uint32_t ownId = 0;
    for (NetworkObject* o : network.SpawnedObjects())
        if (o->IsOwner()) ownId = o->NetworkObjectId();
    double ratio = 0.0, latency = 0.0;
    float x = 0.0f;
    int frame = 0;
    for (auto _ : state) {
        constexpr int kFrames = 120;
        const std::uint64_t before = network.BytesSent();
        for (int i = 0; i < kFrames; ++i) {
            if (moving) MoveRig(session.engines, ++frame);
            session.Step();
        }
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
BENCHMARK(BM_AvatarTraffic)
    ->ArgsProduct({{2, 20}, {0, 1}})
    ->ArgNames({"peers", "moving"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// One frame of the real "OnlineScene" (its rig, the centre, the menus' portal, its NetworkConnect hosting
// on local services) that sees N avatars: its own and those of N - 1 peers in this process, every one of
// them moving every part and hand value every frame. Only the scene's frame is timed, in the CPU time of
// this thread (user and system), so that the other peers' frames and a loaded machine stay out of it.
void BM_OnlineSceneFrame(benchmark::State& state) {
    const int avatars = static_cast<int>(state.range(0));
    ServiceHost services;
    services.Start("127.0.0.1", 0);
    std::vector<std::unique_ptr<Engine>> engines;
    engines.push_back(std::make_unique<Engine>(maniobra::BuildList(maniobra::Build::Headset)));
    Engine& scene = *engines.front();
    OnlineServices::Make(scene, NetAddress{"127.0.0.1", services.Port()}, false);
    scene.LoadSceneNow("OnlineScene");
    while (!Sees(scene, 1)) {
        scene.RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (avatars > 1) {
        ServicesClient finder("127.0.0.1", services.Port());
        finder.Initialize("benchosf");
        finder.SignInAnonymously();
        const std::string code = finder.QuickJoinLobby().data.at("JOIN_CODE").value;
        for (int i = 1; i < avatars; ++i)
            engines.push_back(JoiningPeer(services.Port(), "benchos" + std::to_string(i), code));
    }
    const auto allSee = [&] {
        for (auto& e : engines)
            if (!Sees(*e, static_cast<std::size_t>(avatars))) return false;
        return true;
    };
    while (!allSee())
        for (auto& e : engines)
            e->RunFrame(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        MoveRig(engines, ++frame);
        for (std::size_t i = 1; i < engines.size(); ++i)
            engines[i]->RunFrame(1.0f / 60.0f);
        const double start = ThreadSeconds();
        scene.RunFrame(1.0f / 60.0f);
        state.SetIterationTime(ThreadSeconds() - start);
    }
    state.counters["avatars_seen"] = static_cast<double>(NetworkManager::Find(scene)->SpawnedObjects().size());
}
BENCHMARK(BM_OnlineSceneFrame)->Arg(1)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
