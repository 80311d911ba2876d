#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class Scene;
class SceneObject;

// Scene configuration of the network manager: how to build the player object spawned for every
// connected peer. The manager uses the scene's first NetworkPrefab; peers find it again by `name`.
// The builder makes the object's root (a NetworkObject is added to it if it has none).
class NetworkPrefab : public Component {
public:
    std::string name;
    std::function<SceneObject&(Scene&)> build;
};

}  // namespace engine
