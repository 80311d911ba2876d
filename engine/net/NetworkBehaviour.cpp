/*
 * Answers ownership and hosting questions for a component, from the reference stored at spawn or,
 * without one, by a walk up the scene tree.
 */
#include "engine/net/NetworkBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/net/NetworkManager.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Ref<NetworkObject> NetworkBehaviour::GetNetworkObject() const {
    if (spawnedObject) return spawnedObject;
    // The walk starts at the component's own object, so with nested networked objects the
    // innermost one is found.
    for (SceneObject* o = &Object(); o; o = o->Parent())
        if (Ref<NetworkObject> found = o->GetComponent<NetworkObject>()) return found;
    return {};
}

bool NetworkBehaviour::IsOwner() const {
    // Read every frame by the parts and their drivers: no reference copied while spawned.
    if (const NetworkObject* spawned = spawnedObject.TryGet()) return spawned->IsSpawned() && spawned->IsOwner();
    const Ref<NetworkObject> object = GetNetworkObject();
    return object && object->IsSpawned() && object->IsOwner();
}

bool NetworkBehaviour::IsServer() const {
    const NetworkManager* manager = NetworkManager::Find(GetEngine());
    return manager && manager->IsHost();
}

}  // namespace engine
