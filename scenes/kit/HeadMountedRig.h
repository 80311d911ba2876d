#pragma once
#include <array>

#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneBuilder.h"

namespace maniobra::kit {

// The head-mounted trainee: the rig's root "Jugador" (the tracking space, on the floor) walks with the
// left thumbstick as a body that the scene's solids from knee height up stop; the head "CamaraPrincipal" carries the main camera and the wall guard; each hand
// ("ManoIzquierda", "ManoDerecha") is tracked, grabs with its grip, animates its pose and aims a ray.
struct HeadMountedRig {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* head = nullptr;
    // Left, then right.
    std::array<engine::SceneObject*, 2> hands{};
};

// The rig stands at `position` facing the scene's -z (toward the switchgear), its head looking at
// `lookAt` until the headset is tracked.
HeadMountedRig AddHeadMountedRig(const SceneBuilder& b, const Palette& palette, const engine::Vec3& position,
                                 const engine::Vec3& lookAt);

// A rig for a menu, driven by the same tracked devices: the root "RigMenu" at `position` facing -z, the
// head "Menu Camera" with its camera and the head tracking, and two tracked hands ("ManoMenuIzquierda",
// "ManoMenuDerecha") that aim rays. It neither walks nor grabs nor touches; the caller gives the hands
// their use.
HeadMountedRig AddMenuRig(const SceneBuilder& b, const Palette& palette, const engine::Vec3& position,
                          const engine::Vec3& lookAt);

}  // namespace maniobra::kit
