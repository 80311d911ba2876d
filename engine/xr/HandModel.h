#pragma once
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

// A simple model of a hand of the rig (palm, four fingers, thumb, as children of its object, in place of
// the object's own renderers, which it switches off) whose fingers curl with its controller's bound
// actions "<side>Grip" and "<side>Pinch" (the trigger), read from the engine's Input each frame.
class HandModel : public Component {
public:
    enum class Side { Left, Right };

    explicit HandModel(Side side) : side(side) {}

    Side GetSide() const { return side; }

    void OnCreate() override;
    void OnFrame() override;

private:
    Side side;
    std::array<Ref<SceneObject>, 4> fingers;  // index first
    Ref<SceneObject> thumb;
};

}  // namespace engine
