#pragma once
#include "engine/scene/SceneObject.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneBuilder.h"

namespace maniobra::kit {

// The room around the centre: the floor "Suelo", four walls tagged "Pared" (the head-mounted wall guard
// reacts to the tag), the entrance door "PuertaEntrada" in the front wall, the ceiling with its light
// fittings, and the lights.
struct RoomOptions {
    // The front wall's line, scene units. It differs on purpose: the head-mounted room closes just behind
    // the rig's tracked space, so leaning back meets the wall guard; the desktop trainee walks in by the
    // entrance and needs the room to walk in.
    float frontWallZ = 4.75f;
};

struct Room {
    engine::SceneObject* floor = nullptr;
    // Its origin is the hinge; closed at yaw 0 (along +x), a solid panel.
    engine::SceneObject* entrance = nullptr;
};

Room AddRoom(const SceneBuilder& b, const Palette& palette, const RoomOptions& options);

}  // namespace maniobra::kit
