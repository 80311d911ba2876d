#include "engine/net/NetworkManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/net/MessageEncoder.h"
#include "engine/net/NetworkAnimator.h"
#include "engine/net/NetworkPrefab.h"
#include "engine/net/NetworkTransform.h"
#include "engine/net/RelayTransport.h"

namespace engine {
namespace {

// The object's networked parts of kind T in a stable order (hierarchy, then component order): the part
// index that crosses the network.
template <class T>
std::vector<T*> Parts(SceneObject& root) {
    std::vector<T*> out;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (T* c : o->GetComponents<T>())
            out.push_back(c);
        const auto& children = o->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    if (out.size() > wire::kMaxPart + 1u) out.resize(wire::kMaxPart + 1u);
    return out;
}

const char* RoleName(bool host) { return host ? "host" : "client"; }

}  // namespace

NetworkManager* NetworkManager::Find(Engine& engine) { return engine.GetServices().Find<NetworkManager>(); }

NetworkManager& NetworkManager::Of(Engine& engine) {
    if (NetworkManager* found = Find(engine)) return *found;
    return engine.AddService<NetworkManager>({FramePhase::BeforeRig, FramePhase::AfterFrameHooks}, engine);
}

void NetworkManager::Run(FramePhase phase) {
    if (phase == FramePhase::BeforeRig) Receive();
    if (phase == FramePhase::AfterFrameHooks) Send();
}

bool NetworkManager::StartHost() { return Start(Role::Host); }
bool NetworkManager::StartClient() { return Start(Role::Client); }

bool NetworkManager::Start(Role as) {
    if (role != Role::None) return false;
    const Ref<RelayTransport> transport = engine.ActiveScene().FindComponent<RelayTransport>();
    connection.Connect(transport->Data());
    role = as;
    return true;
}

void NetworkManager::Receive() {
    if (role == Role::None) return;
    ForgetDestroyedObjects();
    for (RelayConnection::Event& e : connection.Poll()) {
        if (lastState != RelayConnection::State::Connected && IsConnected()) OnConnected();
        switch (e.kind) {
            case RelayConnection::Event::Kind::Joined:
                OnJoined(e.peer);
                break;
            case RelayConnection::Event::Kind::Left:
                OnLeft(e.peer);
                break;
            case RelayConnection::Event::Kind::Data:
                OnData(e.peer, e.payload);
                break;
        }
    }
    const RelayConnection::State state = connection.GetState();
    if (state != lastState) {
        if (state == RelayConnection::State::Connected && lastState != state) OnConnected();
        if (state == RelayConnection::State::Refused)
            engine.GetLog().Error("Network: the relay refused this " + std::string(RoleName(IsHost())));
        if (state == RelayConnection::State::Closed)
            engine.GetLog().Error("Network: the connection to the relay was lost");
        lastState = state;
    }
}

void NetworkManager::OnConnected() {
    lastState = RelayConnection::State::Connected;
    engine.GetLog().Info("Network: started as " + std::string(RoleName(IsHost())) + " (connection " +
                         std::to_string(LocalClientId()) + ")");
    if (IsHost()) SpawnPlayer(LocalClientId());
}

void NetworkManager::OnJoined(std::uint32_t peer) {
    if (!IsHost()) return;
    for (const auto& [id, s] : objects)
        if (s.object) Broadcast(SpawnMessage{id, s.owner, s.prefab}, true, peer);
    SpawnPlayer(peer);
}

void NetworkManager::OnLeft(std::uint32_t peer) {
    std::vector<std::uint32_t> gone;
    for (const auto& [id, s] : objects)
        if (s.owner == peer) gone.push_back(id);
    for (const std::uint32_t id : gone) {
        Despawn(id);
        if (IsHost()) Broadcast(DespawnMessage{id}, true);
    }
    if (!IsHost() && peer == connection.HostConnectionId()) engine.GetLog().Error("Network: the host left");
}

void NetworkManager::OnData(std::uint32_t source, const std::vector<std::uint8_t>& payload) {
    std::optional<NetMessage> message = decoder.Decode(payload);
    if (!message) return Drop(decoder.LastReason(), source);
    if (const auto* m = std::get_if<TransformStateMessage>(&*message)) return OnTransform(source, *m);
    if (const auto* m = std::get_if<AnimatorStateMessage>(&*message)) return OnAnimator(source, *m);
    if (const auto* m = std::get_if<SpawnMessage>(&*message)) return OnSpawn(source, *m);
    if (const auto* m = std::get_if<DespawnMessage>(&*message)) return OnDespawn(source, *m);
    decoder.Reject(DropReason::Unexpected);
    Drop(DropReason::Unexpected, source);
}

void NetworkManager::OnSpawn(std::uint32_t source, const SpawnMessage& m) {
    // Only the host spawns, and an id is spawned once.
    if (IsHost() || source != connection.HostConnectionId() || objects.contains(m.objectId)) {
        decoder.Reject(DropReason::Unexpected);
        return Drop(DropReason::Unexpected, source);
    }
    Build(m.prefab, m.objectId, m.owner);
}

void NetworkManager::OnDespawn(std::uint32_t source, const DespawnMessage& m) {
    if (IsHost() || source != connection.HostConnectionId()) {
        decoder.Reject(DropReason::Unexpected);
        return Drop(DropReason::Unexpected, source);
    }
    Despawn(m.objectId);
}

void NetworkManager::OnTransform(std::uint32_t source, const TransformStateMessage& m) {
    Spawned* s = Live(m.objectId);
    if (!s) return;  // not spawned here yet, or already gone: state is sent every frame anyway
    const std::vector<NetworkTransform*> parts = Parts<NetworkTransform>(s->object->Object());
    if (m.part >= parts.size()) {
        decoder.Reject(DropReason::OutOfBounds);
        return Drop(DropReason::OutOfBounds, source);
    }
    NetworkTransform& part = *parts[m.part];
    const std::uint32_t authority = part.OnIsServerAuthoritative() ? connection.HostConnectionId() : s->owner;
    if (source != authority || part.CanCommitToTransform()) {
        decoder.Reject(DropReason::NotOwner);
        return Drop(DropReason::NotOwner, source);
    }
    if (!Newer(s->transformSequence, m.part, m.sequence)) {
        decoder.Reject(DropReason::OutOfOrder);
        return Drop(DropReason::OutOfOrder, source);
    }
    part.Object().SetPosition(m.position);
    part.Object().SetRotation(m.rotation);
}

void NetworkManager::OnAnimator(std::uint32_t source, const AnimatorStateMessage& m) {
    Spawned* s = Live(m.objectId);
    if (!s) return;
    const std::vector<NetworkAnimator*> parts = Parts<NetworkAnimator>(s->object->Object());
    if (m.part >= parts.size()) {
        decoder.Reject(DropReason::OutOfBounds);
        return Drop(DropReason::OutOfBounds, source);
    }
    NetworkAnimator& part = *parts[m.part];
    const std::uint32_t authority = part.OnIsServerAuthoritative() ? connection.HostConnectionId() : s->owner;
    if (source != authority || part.CanCommit()) {
        decoder.Reject(DropReason::NotOwner);
        return Drop(DropReason::NotOwner, source);
    }
    if (!Newer(s->animatorSequence, m.part, m.sequence)) {
        decoder.Reject(DropReason::OutOfOrder);
        return Drop(DropReason::OutOfOrder, source);
    }
    if (Animator* animator = part.animator.TryGet())
        for (const AnimatorParameter& p : m.parameters)
            animator->SetFloat(p.name, p.value);
}

void NetworkManager::Send() {
    if (!IsConnected()) return;
    ++sequence;
    for (auto& [id, s] : objects) {
        if (!s.object) continue;
        SceneObject& root = s.object->Object();
        const std::vector<NetworkTransform*> transforms = Parts<NetworkTransform>(root);
        for (std::size_t i = 0; i < transforms.size(); ++i)
            if (transforms[i]->ActiveAndEnabled() && transforms[i]->CanCommitToTransform())
                Broadcast(TransformStateMessage{id, static_cast<std::uint8_t>(i), sequence,
                                                transforms[i]->Object().Position(),
                                                transforms[i]->Object().Rotation()},
                          false);
        const std::vector<NetworkAnimator*> animators = Parts<NetworkAnimator>(root);
        for (std::size_t i = 0; i < animators.size(); ++i) {
            Animator* animator = animators[i]->animator.TryGet();
            if (!animator || !animators[i]->ActiveAndEnabled() || !animators[i]->CanCommit()) continue;
            AnimatorStateMessage m{id, static_cast<std::uint8_t>(i), sequence, {}};
            for (const auto& [name, value] : animator->Floats()) {
                if (m.parameters.size() == wire::kMaxParameters) break;
                if (!name.empty() && name.size() <= wire::kMaxName) m.parameters.push_back({name, value});
            }
            Broadcast(m, false);
        }
    }
}

void NetworkManager::SpawnPlayer(std::uint32_t owner) {
    const Ref<NetworkPrefab> prefab = engine.ActiveScene().FindComponent<NetworkPrefab>();
    if (!prefab) return;  // a scene without a player object spawns none
    const std::uint32_t id = nextObjectId++;
    if (Build(prefab->name, id, owner)) Broadcast(SpawnMessage{id, owner, prefab->name}, true);
}

NetworkObject* NetworkManager::Build(const std::string& prefabName, std::uint32_t id, std::uint32_t owner) {
    Scene& scene = engine.ActiveScene();
    NetworkPrefab* prefab = nullptr;
    for (Component* c : scene.AllComponents())
        if (auto* p = dynamic_cast<NetworkPrefab*>(c); p && p->name == prefabName && p->build) prefab = p;
    if (!prefab) {
        engine.GetLog().Warning("Network: no player object \"" + prefabName + "\" in this scene");
        return nullptr;
    }
    NetworkObject* object = nullptr;
    engine.Guard(*prefab, [&] {
        SceneObject& root = prefab->build(scene);
        Ref<NetworkObject> found = root.GetComponent<NetworkObject>();
        object = found ? found.TryGet() : &root.AddComponent<NetworkObject>();
    });
    if (!object) return nullptr;
    object->networkObjectId = id;
    object->ownerClientId = owner;
    object->isOwner = owner == LocalClientId();
    object->spawned = true;
    objects[id] = Spawned{Ref<NetworkObject>(object), prefabName, owner, {}, {}};
    std::vector<NetworkBehaviour*> behaviours = Parts<NetworkBehaviour>(object->Object());
    for (NetworkBehaviour* b : behaviours)
        engine.Guard(*b, [b] { b->OnNetworkSpawn(); });
    return object;
}

void NetworkManager::Despawn(std::uint32_t id) {
    const auto it = objects.find(id);
    if (it == objects.end()) return;
    if (NetworkObject* o = it->second.object.TryGet()) {
        o->spawned = false;
        o->GetScene().Destroy(o->Object());
    }
    objects.erase(it);
}

NetworkManager::Spawned* NetworkManager::Live(std::uint32_t id) {
    const auto it = objects.find(id);
    return it != objects.end() && it->second.object ? &it->second : nullptr;
}

std::vector<NetworkObject*> NetworkManager::SpawnedObjects() const {
    std::vector<NetworkObject*> out;
    for (const auto& [id, s] : objects)
        if (NetworkObject* o = s.object.TryGet()) out.push_back(o);
    return out;
}

bool NetworkManager::Newer(std::map<std::uint8_t, std::uint32_t>& last, std::uint8_t part,
                           std::uint32_t sequence) {
    const auto it = last.find(part);
    // Sequence numbers wrap: newer means ahead by less than half the range.
    if (it != last.end() && static_cast<std::int32_t>(sequence - it->second) <= 0) return false;
    last[part] = sequence;
    return true;
}

void NetworkManager::Drop(DropReason reason, std::uint32_t source) {
    const auto now = std::chrono::steady_clock::now();
    auto [it, first] = lastWarning.try_emplace(reason, now);
    if (!first && now - it->second < std::chrono::seconds(1)) return;
    it->second = now;
    engine.GetLog().Warning("Network: dropped a message from peer " + std::to_string(source) + " (" +
                            std::string(DropReasonName(reason)) + "; " +
                            std::to_string(decoder.Dropped(reason)) + " so far)");
}

void NetworkManager::Broadcast(const NetMessage& message, bool reliable, std::uint32_t target) {
    connection.Send(target, MessageEncoder::Encode(message), reliable);
}

void NetworkManager::ForgetDestroyedObjects() {
    // Spawned objects belong to the scene they were spawned in: a load or a destruction ends them here.
    std::erase_if(objects, [](const auto& item) { return !item.second.object; });
}

}  // namespace engine
