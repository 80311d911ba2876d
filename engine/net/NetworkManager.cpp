/*
 * Keeps the networked objects of a session in step over the relay. Run receives in one frame phase
 * and sends in another. The host spawns the player objects and announces them, and clients build
 * theirs from its Spawn messages; after that, each peer sends state for the parts it has authority
 * over. The objects map ties an id to its object and its list of parts, whose positions in the
 * list are the indices on the wire, so both OnState and SendState bring that list up to date
 * through ListParts before using an index.
 */
#include "engine/net/NetworkManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/net/MessageEncoder.h"
#include "engine/net/NetworkPrefab.h"
#include "engine/net/PoseQuantiser.h"
#include "engine/net/RelayTransport.h"

namespace engine {
namespace {

// The object's networked parts of kind T in a stable order (hierarchy, then component order): the part
// index that crosses the network. Walks the tree: only when an object spawns or loses a part.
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
        // Pushed in reverse so that the first child is popped first: the root, then its first
        // child with everything below it, then the second. Peers must arrive at the same order, or
        // an index would mean different parts.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    // Parts are marked in 16-bit masks on the wire, which leaves room for indices 0 to 15.
    if (out.size() > wire::kMaxPart + 1u) out.resize(wire::kMaxPart + 1u);
    return out;
}

const char* RoleName(bool host) { return host ? "host" : "client"; }

// Sequence numbers wrap: newer means ahead by less than half the range.
bool Newer(std::uint32_t sequence, const std::optional<std::uint32_t>& applied) {
    // The unsigned subtraction wraps: with 0xFFFFFFFE applied, sequence 1 gives 3 and is newer,
    // while 5 after 7 gives -2 and is not. An equal number is not newer either.
    return !applied || static_cast<std::int32_t>(sequence - *applied) > 0;
}

}  // namespace

NetworkManager* NetworkManager::Find(Engine& engine) { return engine.GetServices().Find<NetworkManager>(); }

NetworkManager& NetworkManager::Of(Engine& engine) {
    if (NetworkManager* found = Find(engine)) return *found;
    // Created on first use and registered for the two phases that Run acts on.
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
    // Set last, so an exception on the way here leaves the role at None: Receive stays idle and a
    // later start is not refused.
    role = as;
    return true;
}

void NetworkManager::Receive() {
    if (role == Role::None) return;
    // Done before the events are handled, so that the id of an object the scene has destroyed does
    // not count as taken in OnSpawn.
    ForgetDestroyedObjects();
    for (RelayConnection::Event& e : connection.Poll()) {
        // The Poll that brings the connection up may already hold events. Running OnConnected
        // ahead of them lets the host spawn its own player before those of its peers. It sets
        // lastState, so neither the next event nor the code after the loop calls it again.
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
    // Catches a connection that came up without an event, and reports a refusal or loss once,
    // since lastState equals the state from then on.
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
    // A client does nothing here: its player comes with a Spawn message from the host.
    if (IsHost()) SpawnPlayer(LocalClientId());
}

void NetworkManager::OnJoined(std::uint32_t peer) {
    // The newcomer has seen none of the changes sent so far.
    fullStateDue = true;
    if (!IsHost()) return;
    // The existing objects go to the newcomer alone. Its own player is spawned afterwards and
    // announced to everyone; the other way round, this loop would send it to the newcomer a second
    // time.
    for (const auto& [id, s] : objects)
        if (s.object) Broadcast(SpawnMessage{id, s.owner, s.prefab}, true, peer);
    SpawnPlayer(peer);
}

void NetworkManager::OnLeft(std::uint32_t peer) {
    // Collected first, because Despawn erases from objects and would pull the entry out from under
    // a loop over that map.
    std::vector<std::uint32_t> gone;
    for (const auto& [id, s] : objects)
        if (s.owner == peer) gone.push_back(id);
    for (const std::uint32_t id : gone) {
        // Each peer that sees the leave removes the objects by itself. When the host's message
        // arrives later, Despawn finds no such id and returns.
        Despawn(id);
        if (IsHost()) Broadcast(DespawnMessage{id}, true);
    }
    if (!IsHost() && peer == connection.HostConnectionId()) engine.GetLog().Error("Network: the host left");
}

void NetworkManager::OnData(std::uint32_t source, const std::vector<std::uint8_t>& payload) {
    std::optional<NetMessage> message = decoder.Decode(payload);
    // Decode has already counted this drop, so it is only logged; Reject would count it twice.
    if (!message) return Warn(decoder.LastReason(), source);
    if (const auto* m = std::get_if<ObjectStateMessage>(&*message)) return OnState(source, *m);
    if (const auto* m = std::get_if<SpawnMessage>(&*message)) return OnSpawn(source, *m);
    if (const auto* m = std::get_if<DespawnMessage>(&*message)) return OnDespawn(source, *m);
    // What remains are the relay's control messages, which have no place inside a payload.
    Reject(DropReason::Unexpected, source);
}

void NetworkManager::OnSpawn(std::uint32_t source, const SpawnMessage& m) {
    // Only the host spawns, and an id is spawned once.
    if (IsHost() || source != connection.HostConnectionId() || objects.contains(m.objectId))
        return Reject(DropReason::Unexpected, source);
    Build(m.prefab, m.objectId, m.owner);
}

void NetworkManager::OnDespawn(std::uint32_t source, const DespawnMessage& m) {
    if (IsHost() || source != connection.HostConnectionId()) return Reject(DropReason::Unexpected, source);
    Despawn(m.objectId);
}

void NetworkManager::OnState(std::uint32_t source, const ObjectStateMessage& m) {
    Spawned* s = Live(m.objectId);
    if (!s) return;  // not spawned here yet, or already gone: a full state comes again anyway
    // Has to come before Gate, which checks the indices against these lists and reads the parts
    // behind them.
    ListParts(*s);
    // The whole message is judged before the first write, so one bad part means that nothing is
    // applied. The loops below rely on it for their indices.
    if (const std::optional<DropReason> reason = Gate(source, *s, m)) return Reject(*reason, source);
    // Parents come before their children, so world poses land where the sender had them.
    for (const PartPose& p : m.poses) {
        TransformPart& t = s->transforms[p.part];
        // Each part remembers its own sequence, since a message holds a selection of parts and may
        // arrive late. With part 0 at 9 and part 1 at 6, message 8 is skipped for part 0 and still
        // applied to part 1.
        if (!Newer(m.sequence, t.applied)) continue;
        t.applied = m.sequence;
        t.part->Object().SetPosition(PoseQuantiser::Position(p.pose));
        t.part->Object().SetRotation(PoseQuantiser::Rotation(p.pose));
    }
    for (const AnimatorValues& a : m.animators) {
        AnimatorPart& part = s->animators[a.part];
        if (!Newer(m.sequence, part.applied)) continue;
        part.applied = m.sequence;
        if (Animator* animator = part.animator.TryGet())
            for (const ParameterValue& v : a.values)
                animator->SetFloatAt(part.slots[v.index], v.value);
    }
}

// Returns the first reason to refuse the message, or nullopt to let it in, and changes nothing
// itself.
std::optional<DropReason> NetworkManager::Gate(std::uint32_t source, const Spawned& s,
                                               const ObjectStateMessage& m) const {
    bool anyNewer = false;
    for (const PartPose& p : m.poses) {
        if (p.part >= s.transforms.size()) return DropReason::OutOfBounds;
        const NetworkTransform& part = *s.transforms[p.part].part;
        // Two conditions: the sender must be the peer with authority over the part, and this
        // process must not be, or a part driven here would be overwritten from outside.
        if (!Authority(source, s, part.OnIsServerAuthoritative()) || part.CanCommitToTransform())
            return DropReason::NotOwner;
        anyNewer |= Newer(m.sequence, s.transforms[p.part].applied);
    }
    for (const AnimatorValues& a : m.animators) {
        if (a.part >= s.animators.size()) return DropReason::OutOfBounds;
        const AnimatorPart& part = s.animators[a.part];
        for (const ParameterValue& v : a.values)
            if (v.index >= part.slots.size()) return DropReason::OutOfBounds;
        if (!Authority(source, s, part.part->OnIsServerAuthoritative()) || part.part->CanCommit())
            return DropReason::NotOwner;
        anyNewer |= Newer(m.sequence, part.applied);
    }
    // Late only when no part in it is newer; with a mix, the message passes and OnState skips the
    // older parts. A message without parts has nothing to be late and passes too.
    if (!anyNewer && (!m.poses.empty() || !m.animators.empty())) return DropReason::OutOfOrder;
    return std::nullopt;
}

bool NetworkManager::Authority(std::uint32_t source, const Spawned& s, bool serverAuthoritative) const {
    return source == (serverAuthoritative ? connection.HostConnectionId() : s.owner);
}

void NetworkManager::Send() {
    if (!IsConnected()) return;
    // One number serves all objects sent in this frame, and receivers order the states by it.
    ++sequence;
    // State travels unreliably and normally holds changes alone. Sending everything now and then
    // makes up for lost messages and brings a newcomer up to date.
    const bool full = fullStateDue || sequence % kFullStateFrames == 0;
    fullStateDue = false;
    for (auto& [id, s] : objects)
        if (s.object) SendState(id, s, full);
}

void NetworkManager::SendState(std::uint32_t id, Spawned& s, bool full) {
    ListParts(s);
    ObjectStateMessage m{id, sequence, {}, {}};
    m.poses.reserve(s.transforms.size());
    m.animators.reserve(s.animators.size());
    for (std::size_t i = 0; i < s.transforms.size(); ++i) {
        TransformPart& t = s.transforms[i];
        if (!t.part->ActiveAndEnabled() || !t.part->CanCommitToTransform()) continue;
        const SceneObject& o = t.part->Object();
        // A part beyond the range a pose crosses the network in stays where the others last saw it.
        const std::optional<QuantisedPose> pose = PoseQuantiser::Quantise(o.Position(), o.Rotation());
        if (!pose) continue;
        // The comparison is between quantised poses, so a movement too small to alter them counts
        // as no change. A change is sent at once and again in the next kChangeRepeats frames, in
        // case a message is lost: a count of 2 would mean three sends, then silence until the next
        // full state.
        if (t.sent != pose) {
            t.sent = pose;
            t.repeats = kChangeRepeats;
        } else if (t.repeats > 0) {
            --t.repeats;
        } else if (!full) {
            continue;
        }
        m.poses.push_back({static_cast<std::uint8_t>(i), *pose});
    }
    for (std::size_t i = 0; i < s.animators.size(); ++i) {
        AnimatorPart& a = s.animators[i];
        const Animator* animator = a.animator.TryGet();
        if (!animator || !a.part->ActiveAndEnabled() || !a.part->CanCommit()) continue;
        AnimatorValues values{static_cast<std::uint8_t>(i), {}};
        for (std::size_t p = 0; p < a.slots.size(); ++p) {
            const float value = animator->FloatAt(a.slots[p]);
            // The decoder refuses a whole message for one NaN or infinity, so such a value is left
            // out and the others still get through.
            if (!std::isfinite(value)) continue;
            // An empty entry differs from every value, so a parameter is sent the first time it is
            // seen here.
            if (a.sent[p] != value) {
                a.sent[p] = value;
                a.repeats[p] = kChangeRepeats;
            } else if (a.repeats[p] > 0) {
                --a.repeats[p];
            } else if (!full) {
                continue;
            }
            // p only rises, which gives the increasing order that the encoder insists on.
            values.values.push_back({static_cast<std::uint8_t>(p), value});
        }
        if (!values.values.empty()) m.animators.push_back(std::move(values));
    }
    if (!m.poses.empty() || !m.animators.empty()) Broadcast(m, false);
}

void NetworkManager::ListParts(Spawned& s) {
    const auto live = [](const auto& part) { return static_cast<bool>(part.part); };
    // The list is kept as long as the parts in it are alive. An animator that was set and has
    // since been destroyed also calls for a new list, while one that was not set does not, as the
    // list would otherwise be rebuilt on every call.
    if (s.listed && std::all_of(s.transforms.begin(), s.transforms.end(), live) &&
        std::all_of(s.animators.begin(), s.animators.end(), [&live](const AnimatorPart& a) {
            return live(a) && (!a.animator.Raw() || a.animator);
        }))
        return;
    s.listed = true;
    SceneObject& root = s.object->Object();
    // A rebuild also forgets what was sent and applied, because the indices may have shifted. The
    // next SendState treats each value as changed, and the next state received counts as newer.
    s.transforms.clear();
    for (NetworkTransform* t : Parts<NetworkTransform>(root))
        s.transforms.push_back({Ref<NetworkTransform>(t), std::nullopt, 0, std::nullopt});
    s.animators.clear();
    for (NetworkAnimator* n : Parts<NetworkAnimator>(root)) {
        AnimatorPart a{Ref<NetworkAnimator>(n), n->animator, {}, {}, {}, std::nullopt};
        // slots[p] belongs to parameters[p], so an index from the wire leads straight to the slot
        // without a search by name. sent and repeats below are sized to match. Without an animator
        // all three stay empty, and Gate refuses any value for the part.
        if (Animator* animator = n->animator.TryGet())
            for (std::size_t p = 0; p < n->parameters.size() && p < wire::kMaxParameters; ++p)
                a.slots.push_back(animator->Slot(n->parameters[p]));
        a.sent.assign(a.slots.size(), std::nullopt);
        a.repeats.assign(a.slots.size(), 0);
        s.animators.push_back(std::move(a));
    }
}

void NetworkManager::SpawnPlayer(std::uint32_t owner) {
    const Ref<NetworkPrefab> prefab = engine.ActiveScene().FindComponent<NetworkPrefab>();
    if (!prefab) return;  // a scene without a player object spawns none
    const std::uint32_t id = nextObjectId++;
    // Built here before it is announced, so clients are not told of an object the host could not
    // make. The id is used up either way.
    if (Build(prefab->name, id, owner)) Broadcast(SpawnMessage{id, owner, prefab->name}, true);
}

NetworkObject* NetworkManager::Build(const std::string& prefabName, std::uint32_t id, std::uint32_t owner) {
    Scene& scene = engine.ActiveScene();
    NetworkPrefab* prefab = nullptr;
    // A prefab without a build function is passed over. The loop does not stop at a match, so the
    // last one with this name is taken.
    for (Component* c : scene.AllComponents())
        if (auto* p = dynamic_cast<NetworkPrefab*>(c); p && p->name == prefabName && p->build) prefab = p;
    if (!prefab) {
        engine.GetLog().Info("Network: warning: no player object \"" + prefabName + "\" in this scene");
        return nullptr;
    }
    NetworkObject* object = nullptr;
    engine.Guard(*prefab, [&] {
        SceneObject& root = prefab->build(scene);
        Ref<NetworkObject> found = root.GetComponent<NetworkObject>();
        object = found ? found.TryGet() : &root.AddComponent<NetworkObject>();
    });
    // Still null when the guarded build did not run to its end.
    if (!object) return nullptr;
    // Ids, owner and the spawned flag are filled in before the callbacks below, which may ask
    // IsOwner.
    object->networkObjectId = id;
    object->ownerClientId = owner;
    object->isOwner = owner == LocalClientId();
    object->spawned = true;
    Spawned& s = objects[id] = Spawned{Ref<NetworkObject>(object), prefabName, owner, {}, {}};
    ListParts(s);
    std::vector<NetworkBehaviour*> behaviours = Parts<NetworkBehaviour>(object->Object());
    // A pass of its own, ahead of the callbacks, so that an OnNetworkSpawn that turns to another
    // of these components finds its reference already set.
    for (NetworkBehaviour* b : behaviours)
        b->spawnedObject = b->GetNetworkObject();
    for (NetworkBehaviour* b : behaviours)
        engine.Guard(*b, [b] { b->OnNetworkSpawn(); });
    return object;
}

void NetworkManager::Despawn(std::uint32_t id) {
    const auto it = objects.find(id);
    if (it == objects.end()) return;
    if (NetworkObject* o = it->second.object.TryGet()) {
        // Cleared before the destruction, so that IsOwner is false for whatever still refers to
        // the object.
        o->spawned = false;
        o->GetScene().Destroy(o->Object());
    }
    objects.erase(it);
}

// The result points into objects and must not be kept across a change to that map. It is null for
// an unknown id as well as for an object already destroyed.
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

// For messages that decoded well but are refused here, so that they appear in the same counters as
// the decoder's own drops.
void NetworkManager::Reject(DropReason reason, std::uint32_t source) {
    decoder.Reject(reason);
    Warn(reason, source);
}

void NetworkManager::Warn(DropReason reason, std::uint32_t source) {
    const auto now = std::chrono::steady_clock::now();
    // Each reason is logged at most once a second, so a stream of bad messages does not flood the
    // log; the running total in the text accounts for the silent ones. try_emplace inserts the
    // time only for a reason not seen before, and that first warning always goes out.
    auto [it, first] = lastWarning.try_emplace(reason, now);
    if (!first && now - it->second < std::chrono::seconds(1)) return;
    it->second = now;
    engine.GetLog().Info("Network: warning: dropped a message from peer " + std::to_string(source) + " (" +
                         std::string(DropReasonName(reason)) + "; " +
                         std::to_string(decoder.Dropped(reason)) + " so far)");
}

void NetworkManager::Broadcast(const NetMessage& message, bool reliable, std::uint32_t target) {
    // A target of 0 reaches every other member; OnJoined names a single peer instead.
    connection.Send(target, MessageEncoder::Encode(message), reliable);
}

void NetworkManager::ForgetDestroyedObjects() {
    // Spawned objects belong to the scene they were spawned in: a load or a destruction ends them here.
    std::erase_if(objects, [](const auto& item) { return !item.second.object; });
}

}  // namespace engine
