#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "scenes/kit/HeadMountedRig.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneBuilder.h"
#include "src/menus/MenuManager.h"
#include "src/menus/OptionsMenu.h"
#include "src/menus/SonidoClick.h"

namespace maniobra::menus {

// The interface sounds of a scene: the object "Sonidos" with the click's source and SonidoClick, through
// the process's mixer.
SonidoClick& AddClickSound(const kit::SceneBuilder& b);

// Binds showing (or hiding) `object` to `event`, as a scene binds an object's show and hide to a button.
// The binding lives as long as `owner`; a destroyed object is a configuration error, logged.
void BindSetActive(engine::Event<>& event, engine::Component& owner, engine::SceneObject& object, bool shown);

// A button on the screen: `label` centred in a `size` rectangle at `anchor` (fractions of the screen from
// its top-left corner); it clicks first, then runs what the caller binds.
engine::Button& AddScreenButton(const kit::SceneBuilder& b, engine::SceneObject& parent, std::string name,
                                std::string label, const engine::Vec2& anchor, SonidoClick& click);

// What a scene's main menu switches: the objects it hides in the menu state, and where the menu camera
// stands and looks (for menus in the scene: where the menu rig stands on the floor, and where its boards
// stand).
struct MenuTargets {
    engine::SceneObject* player = nullptr;
    engine::SceneObject* userInterface = nullptr;
    engine::SceneObject* scenery = nullptr;
    engine::SceneObject* gameManager = nullptr;
    engine::Vec3 cameraPosition{0.0f};
    engine::Vec3 cameraLookAt{0.0f, 0.0f, -1.0f};
};

struct Menus {
    MenuManager* menu = nullptr;
    OptionsMenu* options = nullptr;
    engine::SceneObject* mainMenu = nullptr;
    engine::SceneObject* optionsPanel = nullptr;
    // In the scene: the menu's own rig.
    kit::HeadMountedRig rig;
};

// The main menu ("Jugar", "Opciones", "Salir") and the options panel (the master volume slider with its
// percentage, "Reiniciar", "Volver al ejercicio") on the screen, with the mouse, and the "Menu Camera"
// that shows the room behind them. "Jugar" and "Volver al ejercicio" start the exercise with the cursor
// locked (the trainee aims by looking, under the crosshair). "Jugar" sits at the screen's centre, where a
// locked pointer is.
Menus AddScreenMenus(const kit::SceneBuilder& b, const MenuTargets& targets);

// The same menus in the scene, for a head-mounted trainee: boards at `targets.cameraLookAt` facing +z, their
// buttons and the volume slider pressed and dragged with the hands' rays and triggers of a menu rig of their
// own (kit::AddMenuRig, whose head is the "Menu Camera"), standing on the floor at `targets.cameraPosition`.
// "Jugar" and "Volver al ejercicio" also hide the menu rig, so that only the trainee's rig is left.
Menus AddWorldMenus(const kit::SceneBuilder& b, const kit::Palette& palette, const MenuTargets& targets);

// A button in the scene, pressed with a hand's ray and trigger: a `size` box at `position` in `parent`'s
// frame with `label` written over it; it clicks first, then runs what the caller binds.
engine::Button& AddWorldButton(const kit::SceneBuilder& b, const kit::Palette& palette,
                               engine::SceneObject& parent, std::string name, std::string label,
                               const engine::Vec3& position, SonidoClick& click);

// Lets each hand of a head-mounted rig press buttons in the scene with its ray and its trigger (pinch);
// the ray is drawn while it is on something it can press.
void AddHandPresses(const kit::SceneBuilder& b, const kit::Palette& palette, const kit::HeadMountedRig& rig);

// A text label in the scene, centred over its own object at `position` in `parent`'s frame.
engine::TextLabel& AddWorldLabel(const kit::SceneBuilder& b, engine::SceneObject& parent, std::string name,
                                 const engine::Vec3& position, float fontSize, std::string text);

// A head-mounted lobby: the room, the trainee's rig (hands that press buttons, the body that portals
// know) facing a panel, and the click of the buttons. The panel "name" is a board of `size` with its
// `title` over its top; its buttons are the caller's.
struct Lobby {
    kit::HeadMountedRig rig;
    engine::SceneObject* panel = nullptr;
    SonidoClick* click = nullptr;
};
Lobby AddLobby(const kit::SceneBuilder& b, const kit::Palette& palette, std::string panelName,
               const engine::Vec2& panelSize, std::string title);

}  // namespace maniobra::menus
