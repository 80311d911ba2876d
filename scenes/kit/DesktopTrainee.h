#pragma once
#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "scenes/kit/SceneBuilder.h"

namespace maniobra::kit {

// The desktop trainee: the walking body "Jugador" (a character controller walked by the movement axes,
// yawed by the horizontal mouse) and its child camera "CamaraJugador" at eye height (pitched by the
// vertical mouse, with the hover outline on the operable object under the pointer).
struct DesktopTrainee {
    engine::SceneObject* body = nullptr;
    engine::SceneObject* eye = nullptr;
};

// The body stands at `position` facing the scene's -z (toward the switchgear).
DesktopTrainee AddDesktopTrainee(const SceneBuilder& b, const engine::Vec3& position);

}  // namespace maniobra::kit
