/*
 * Picks the start spot for a place in the session and moves the rig to it, or logs an error when
 * either is lacking.
 */
#include "engine/net/StartSpots.h"

#include "engine/core/Engine.h"

namespace engine {

Ref<SceneObject> StartSpots::SpotOf(std::uint32_t place) const {
    if (spots.empty()) return {};
    // With 3 spots, place 4 gets spot 1.
    return spots[place % spots.size()];
}

void StartSpots::Place(std::uint32_t place) {
    const Ref<SceneObject> spot = SpotOf(place);
    if (!spot || !rig) {
        GetEngine().GetLog().Error(
            "StartSpots on \"" + Object().Name() + "\": no " +
            (rig ? "start spot for place " + std::to_string(place) : std::string("rig")));
        return;
    }
    rig->SetPosition(spot->Position());
    rig->SetRotation(spot->Rotation());
}

}  // namespace engine
