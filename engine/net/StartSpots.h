#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Where the members of a session start: the member with place p (the host 0, then the others in the
// order they joined) starts on spot p, round the list again when there are more members than spots.
// `rig` is this process's own trainee; TakeStartSpot puts it on its spot when its player object spawns.
class StartSpots : public Component {
public:
    std::vector<Ref<SceneObject>> spots;
    Ref<SceneObject> rig;

    // The spot of `place`; none when there are no spots.
    Ref<SceneObject> SpotOf(std::uint32_t place) const;
    // Puts `rig` where the spot of `place` stands, turned as it is. A missing spot or rig is a
    // configuration error: logged, nothing moves.
    void Place(std::uint32_t place);
};

}  // namespace engine
