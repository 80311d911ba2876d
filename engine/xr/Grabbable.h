#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {

class GrabInteractor;

// An object that a hand of the rig can pick up (see GrabInteractor); it needs a RigidBody. While held, a
// dynamic body follows the hand without gravity; a kinematic one stays where code put it (a tool snapped
// into place stays there until it is let go). Letting go gives the body its gravity back and then calls
// the operations bound to the release, in the order they were bound, each through the engine's guard.
class Grabbable : public Component {
public:
    // Binds `operation` of `target` to the release, as a scene binds a grab event.
    template <class C>
    void BindRelease(C& target, void (C::*operation)()) {
        released.Bind(target, operation);
    }

    bool IsHeld() const { return holder.Live(); }
    const Ref<GrabInteractor>& Holder() const { return holder; }

private:
    friend class GrabInteractor;
    // Raises the release; a binding whose target is gone fails alone.
    void Released() { released.Raise(*this); }

    Event<> released;
    Ref<GrabInteractor> holder;
};

}  // namespace engine
