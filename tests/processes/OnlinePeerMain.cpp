// maniobra_online_peer: one trainee of the online mode without a window, for tests that need peers in
// processes of their own. Loads "OnlineScene" with the online services at `--services HOST:PORT` and runs
// it at `--fps N` (60) frames a second of wall-clock time, echoing its log. With `--embedded` it starts
// the services inside itself when none answer there, as the program does, and says so at the end
// ("services: embedded"). Every change of the number of avatars it sees is printed as "avatars now: N".
//
// Free run (the default): runs for `--seconds S` and ends with a line "avatars: N" (the avatars it sees).
// With `--stand X,Y,Z,YAW` it holds its head at X,Y,Z (metres, in its rig's frame) turned YAW degrees
// about up, its hands before it half closed, so that another trainee's window can show its avatar.
//
// Scripted run (`--peers N`): waits until N avatars are spawned, moves its rig (head, hands, pinch and
// grip) along a path of kMoveFrames frames given by its own client id, then holds the path's end. Once it
// holds and every other avatar has shown the same pose and hand values, with "Grip" 1, for kStillFrames
// frames, it prints "settled"; from then on, whenever the word in the file `--report FILE` changes, it
// prints "own ..." (its avatar), one "seen ..." per other avatar and "reported WORD". It keeps holding
// until it has reported once and the file `--until FILE` exists, prints "avatars: N" and ends. `--seconds`
// bounds the whole run: past it the peer prints "timeout" and ends with 1. With `--forge` (the host only) the peer also sends, every frame, a
// head pose of its own making for the other avatar with the highest owner id, which it does not own, and
// names it on a line "forged ID".
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkTransform.h"
#include "engine/net/OnlineServices.h"
#include "engine/render/Animator.h"
#include "scenes/BuildList.h"
#include "src/online/NetworkPlayer.h"
#include "src/online/NetworkTransformClient.h"

namespace {

constexpr int kMoveFrames = 90;
constexpr int kStillFrames = 30;
const engine::Vec3 kForgedHead{9.0f, 9.0f, 9.0f};

struct Pose {
    engine::TrackedPose head, left, right;
    float pinch = 0.0f, grip = 0.0f;
};

// Where the rig of the peer `id` is at `t` in [0, 1] of its path; every peer's path ends elsewhere.
Pose PathAt(std::uint32_t id, float t) {
    const float k = static_cast<float>(id % 17);
    Pose p;
    p.head.position = {0.3f * std::sin(k + 2.0f * t), 1.5f + 0.1f * t, 0.2f * std::cos(k) - 0.1f * t};
    p.head.rotation = engine::AngleAxis(20.0f * k + 60.0f * t, engine::kUp);
    p.left.position = {-0.25f - 0.1f * t, 1.0f + 0.02f * k, 0.3f + 0.2f * t};
    p.left.rotation = engine::AngleAxis(10.0f * k + 45.0f * t, engine::kRight);
    p.right.position = {0.25f + 0.1f * t, 1.2f - 0.02f * k, 0.3f - 0.1f * t};
    p.right.rotation = engine::AngleAxis(15.0f * k - 30.0f * t, engine::kForward);
    // Pinch ends at a value of the peer's own; grip reaches 1 only at the end, which tells the others
    // that the path is done.
    p.pinch = t * (0.25f + 0.05f * k);
    p.grip = t < 1.0f ? 0.9f * t : 1.0f;
    return p;
}

void Apply(engine::Input& input, const Pose& p) {
    input.SetDevicePose("Head", p.head);
    input.SetDevicePose("LeftHand", p.left);
    input.SetDevicePose("RightHand", p.right);
    for (const char* side : {"Left", "Right"}) {
        input.SetActionValue(std::string(side) + "Pinch", p.pinch);
        input.SetActionValue(std::string(side) + "Grip", p.grip);
    }
}

// "ID" then root, head, left hand, right hand (position, rotation w x y z) and each hand's "Trigger" and
// "Grip".
std::string Describe(const engine::NetworkObject& avatar) {
    const auto& player = *avatar.Object().GetComponent<maniobra::NetworkPlayer>();
    std::ostringstream out;
    out.precision(7);
    out << avatar.OwnerClientId();
    for (const engine::SceneObject* part :
         {&*player.root, &*player.head, &*player.leftHand, &*player.rightHand}) {
        const engine::Vec3 p = part->Position();
        const engine::Quat q = part->Rotation();
        out << ' ' << p.x << ' ' << p.y << ' ' << p.z << ' ' << q.w << ' ' << q.x << ' ' << q.y << ' ' << q.z;
    }
    for (const engine::SceneObject* hand : {&*player.leftHand, &*player.rightHand}) {
        const auto animator = hand->GetComponent<engine::Animator>();
        out << ' ' << animator->GetFloat("Trigger") << ' ' << animator->GetFloat("Grip");
    }
    return out.str();
}

float Grip(const engine::NetworkObject& avatar) {
    const auto& player = *avatar.Object().GetComponent<maniobra::NetworkPlayer>();
    return player.rightHand->GetComponent<engine::Animator>()->GetFloat("Grip");
}

// The host sends the head of `avatar` as its own: its owner-authoritative transform gives way to a
// host-authoritative one at the same place in the avatar's parts.
void Forge(engine::Engine& engine, engine::NetworkObject& avatar) {
    engine::SceneObject& head = *avatar.Object().GetComponent<maniobra::NetworkPlayer>()->head;
    engine.ActiveScene().Destroy(*head.GetComponent<maniobra::NetworkTransformClient>());
    head.AddComponent<engine::NetworkTransform>();
}

// "X,Y,Z,YAW" as a held pose: the head there, the hands low before it.
std::optional<Pose> ParseStand(std::string_view text) {
    float v[4];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        const auto [next, error] = std::from_chars(at, end, v[i]);
        if (error != std::errc{} || (i < 3 ? next == end || *next != ',' : next != end)) return std::nullopt;
        at = next + 1;
    }
    Pose p;
    p.head.position = {v[0], v[1], v[2]};
    p.head.rotation = engine::AngleAxis(v[3], engine::kUp);
    for (auto [hand, side] : {std::pair{&p.left, -1.0f}, std::pair{&p.right, 1.0f}}) {
        hand->position = p.head.position + p.head.rotation * engine::Vec3{0.25f * side, -0.45f, 0.35f};
        hand->rotation = p.head.rotation;
    }
    p.pinch = 0.3f;
    p.grip = 0.5f;
    return p;
}

struct Watched {
    std::string seen;
    engine::Vec3 head{0.0f};
    int stillFrames = 0;
    int headMoves = 0;
};

}  // namespace

int main(int argc, char** argv) {
    engine::NetAddress services;
    double seconds = 5.0;
    int peers = 0, fps = 60;
    std::string until, report;
    bool forge = false, embedded = false;
    std::optional<Pose> stand;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--forge") {
            forge = true;
            continue;
        }
        if (arg == "--embedded") {
            embedded = true;
            continue;
        }
        if (i + 1 >= argc) return 2;
        const std::string_view value = argv[++i];
        if (arg == "--services") {
            const auto parsed = engine::NetAddress::Parse(value);
            if (!parsed) return 2;
            services = *parsed;
        } else if (arg == "--seconds") {
            std::from_chars(value.data(), value.data() + value.size(), seconds);
        } else if (arg == "--fps") {
            std::from_chars(value.data(), value.data() + value.size(), fps);
            if (fps <= 0) return 2;
        } else if (arg == "--peers") {
            std::from_chars(value.data(), value.data() + value.size(), peers);
        } else if (arg == "--report") {
            report = value;
        } else if (arg == "--until") {
            until = value;
        } else if (arg == "--stand") {
            stand = ParseStand(value);
            if (!stand) return 2;
        } else {
            return 2;
        }
    }
    engine::Engine engine(maniobra::BuildList(maniobra::Build::Headset));
    engine.GetLog().SetEcho([](const engine::LogLine& line) {
        std::cout << (line.level == engine::LogLevel::Error ? "error: " : "") << line.text << std::endl;
    });
    const engine::OnlineServices& online = engine::OnlineServices::Make(engine, services, embedded);
    if (!engine.LoadSceneNow("OnlineScene")) return 1;
    const float step = 1.0f / static_cast<float>(fps);
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(seconds));
    auto next = start;
    int moved = -1;  // frames along the path; -1 while waiting for the others
    bool announced = false;
    std::string reported;  // the last report asked for and given
    std::uint32_t forged = 0;
    std::map<std::uint32_t, Watched> watched;
    std::size_t lastCount = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const engine::NetworkManager* network = engine::NetworkManager::Find(engine);
        const std::vector<engine::NetworkObject*> avatars =
            network ? network->SpawnedObjects() : std::vector<engine::NetworkObject*>{};
        if (avatars.size() != lastCount) std::cout << "avatars now: " << avatars.size() << std::endl;
        lastCount = avatars.size();
        if (peers > 0) {
            if (moved < 0 && static_cast<int>(avatars.size()) == peers && network->IsConnected()) moved = 0;
            if (moved >= 0) {
                Apply(engine.GetInput(), PathAt(network->LocalClientId(),
                                                std::min(1.0f, static_cast<float>(moved) / kMoveFrames)));
                ++moved;
            }
            if (forge && moved == 1 && network->IsHost()) {
                for (engine::NetworkObject* a : avatars)
                    if (!a->IsOwner() && a->OwnerClientId() > forged) forged = a->OwnerClientId();
                for (engine::NetworkObject* a : avatars)
                    if (a->OwnerClientId() == forged) Forge(engine, *a);
                std::cout << "forged " << forged << std::endl;
            }
            for (engine::NetworkObject* a : avatars)
                if (forged != 0 && a->OwnerClientId() == forged)
                    a->Object().GetComponent<maniobra::NetworkPlayer>()->head->SetPosition(kForgedHead);
        }
        if (stand) Apply(engine.GetInput(), *stand);
        engine.RunFrame(step);
        if (peers > 0 && moved >= 0) {
            const engine::NetworkManager& net = *engine::NetworkManager::Find(engine);
            bool settled = moved > kMoveFrames;
            for (engine::NetworkObject* a : net.SpawnedObjects()) {
                if (a->IsOwner() || a->OwnerClientId() == forged) continue;
                Watched& w = watched[a->OwnerClientId()];
                const engine::Vec3 head =
                    a->Object().GetComponent<maniobra::NetworkPlayer>()->head->Position();
                if (head != w.head) ++w.headMoves;
                w.head = head;
                const std::string seen = Describe(*a);
                w.stillFrames = seen == w.seen ? w.stillFrames + 1 : 0;
                w.seen = seen;
                settled = settled && w.stillFrames >= kStillFrames && Grip(*a) == 1.0f;
            }
            if (settled && !announced) {
                std::cout << "settled" << std::endl;
                announced = true;
            }
            std::string asked;
            if (announced) std::ifstream(report) >> asked;
            if (!asked.empty() && asked != reported) {
                for (engine::NetworkObject* a : net.SpawnedObjects()) {
                    if (a->IsOwner())
                        std::cout << "own " << Describe(*a) << std::endl;
                    else if (a->OwnerClientId() != forged)
                        std::cout << "seen " << Describe(*a) << " moves "
                                  << watched[a->OwnerClientId()].headMoves << std::endl;
                }
                std::cout << "reported " << asked << std::endl;
                reported = asked;
            }
            if (!reported.empty() && !until.empty() && std::filesystem::exists(until)) break;
        }
        next += std::chrono::microseconds(1000000 / fps);
        std::this_thread::sleep_until(next);
    }
    if (online.Embedded()) std::cout << "services: embedded" << std::endl;
    const engine::NetworkManager* network = engine::NetworkManager::Find(engine);
    if (network)
        std::cout << "not-owner drops: " << network->Decoder().Dropped(engine::DropReason::NotOwner)
                  << std::endl;
    std::cout << "avatars: " << (network ? network->SpawnedObjects().size() : 0) << std::endl;
    if (peers > 0 && std::chrono::steady_clock::now() >= deadline) {
        std::cout << "timeout" << std::endl;
        return 1;
    }
    return 0;
}
