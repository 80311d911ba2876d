/*
 * Builds the scene shown after the online mode, with two ways back to the lobby, a panel button
 * and a portal, and a second portal that goes with a door the trainee can carry. The button is
 * bound to a GUI2 on the panel, while the lobby portal carries a GUI2 of its own with nothing
 * bound to it here.
 */
#include "scenes/LobbyScenePostOnline.h"

#include "engine/physics/RigidBody.h"
#include "engine/xr/Grabbable.h"
#include "scenes/kit/HeadMountedRig.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/Room.h"
#include "scenes/kit/SceneBuilder.h"
#include "scenes/menus/MenuPanels.h"
#include "scenes/menus/Portals.h"
#include "src/menus/ErrorOnlineBoton.h"
#include "src/menus/GUI2.h"

namespace maniobra {

namespace {

using engine::SceneObject;
using engine::Vec3;
using kit::SceneBuilder;

// The lobby's portal: a doorway on the trainee's left, walked into.
constexpr Vec3 kLobbyPortal{2.2f, 0.0f, 1.6f};
// The online mode's door: a panel on a table on the right, carried into its frame.
constexpr Vec3 kOnlineFrame{6.4f, 0.0f, 1.6f};
// The centre of the table: its height of 0.4 is half of the 0.8 size, so the table stands on the
// floor with its top at 0.8.
constexpr Vec3 kTable{5.4f, 0.4f, 2.0f};
constexpr Vec3 kTableSize{0.6f, 0.8f, 0.5f};

}  // namespace

void BuildLobbyScenePostOnline(engine::Scene& scene) {
    const kit::Palette palette = kit::MakePalette();
    const SceneBuilder b{scene};
    const menus::Lobby lobby =
        menus::AddLobby(b, palette, "PanelVuelta", {0.8f, 0.45f}, "Fin del modo en línea");
    auto& gui = lobby.panel->AddComponent<GUI2>();
    menus::AddWorldButton(b, palette, *lobby.panel, "BotonSala", "Volver a la sala", {0.0f, -0.05f, 0.0f},
                          *lobby.click)
        .onClick.Bind(gui, &GUI2::Lobby);

    menus::AddPortal(b, palette, "PortalSala", kLobbyPortal, 90.0f, "Sala").AddComponent<GUI2>();
    menus::AddPortal(b, palette, "PortalOnline", kOnlineFrame, -90.0f, "Lleva la puerta al marco")
        .AddComponent<ErrorOnlineBoton>();

    b.Block("Mesa", nullptr, kTable, kTableSize, palette.bench);
    constexpr Vec3 kDoorSize{0.3f, 0.4f, 0.04f};
    // The door's centre is at 0.4 + 0.4 + 0.21 = 1.01. Half its height is 0.2, so it starts 0.01
    // above the table top and does not overlap it. Changing the door's height means changing the
    // 0.21 too.
    SceneObject& door = b.Part("PuertaOnline", nullptr,
                               kTable + Vec3(0.0f, kTableSize.y * 0.5f + 0.21f, 0.0f), "PuertaOnline");
    b.Look(door, engine::MeshShape::Box, kDoorSize, palette.door);
    // The solid gives the body a shape to rest on the table with; the look alone would let it fall
    // through.
    b.Solid(door, kDoorSize);
    door.AddComponent<engine::RigidBody>().mass = 2.0f;
    door.AddComponent<engine::Grabbable>();
}

}  // namespace maniobra
