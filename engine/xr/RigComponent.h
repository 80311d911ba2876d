#pragma once
#include "engine/scene/Component.h"

namespace engine {

// The phases of the rig update, in the order they run: the rig moves, then the tracked devices pose the
// head and the hands inside it, then held objects follow the hands.
enum class RigPhase { Locomotion, Tracking, Holding };

// A component of the head-mounted rig. The engine calls OnRigUpdate once per frame, before physics, so
// that contacts and rays of the frame see the rig where the devices put it (see RigSystem).
class RigComponent : public Component {
public:
    virtual RigPhase Phase() const = 0;
    virtual void OnRigUpdate() = 0;

    // Register with and leave the scene's RigSystem; subclasses that override them call these.
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
