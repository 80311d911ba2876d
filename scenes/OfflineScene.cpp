#include "scenes/OfflineScene.h"

#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "engine/math/Math.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InterfaceScale.h"
#include "engine/ui/TextLabel.h"
#include "engine/xr/Grabbable.h"
#include "src/maneuver_vr/GameManager.h"
#include "src/maneuver_vr/Key1.h"
#include "src/maneuver_vr/Key2.h"
#include "src/maneuver_vr/Lever.h"
#include "src/maneuver_vr/Suelo.h"
#include "src/maneuver_vr/SwitchOnOff.h"
#include "src/maneuver_vr/XRInteractionEvents.h"

#include "scenes/kit/Centre.h"
#include "scenes/kit/CentreLayout.h"
#include "scenes/kit/GuideArrow.h"
#include "scenes/kit/HeadMountedRig.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/Room.h"
#include "scenes/kit/SceneBuilder.h"
#include "scenes/kit/ToolBench.h"
#include "scenes/menus/MenuPanels.h"
#include "scenes/menus/Portals.h"
#include "src/menus/GUI.h"

namespace maniobra {

namespace {

using engine::MeshShape;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;
using kit::Palette;
using kit::SceneBuilder;
using namespace kit::layout;

// The head-mounted room closes just behind the rig (see kit::RoomOptions).
constexpr float kFrontWallZ = 3.45f;

// The tools' bench, left of the cabins, under the tools' home positions: tool positions are local to
// "Herramientas", which stands at the scene's origin, and the floor sends the tools home there.
const kit::BenchPlacement kBench{{-0.55f, 0.14f, -0.9f}, {0.6f, 0.28f, 0.6f}};

// The trainee stands in front of the cabins, facing them.
constexpr Vec3 kRigPosition{4.2f, 0.0f, 2.4f};
// Inside the room, before the entrance door.
constexpr Vec3 kExitPortal{7.5f, 0.0f, 2.9f};
// The menu's boards, 1.4 m before the trainee's start, a little below the eyes.
constexpr Vec3 kMenuPosition{kRigPosition.x, 1.35f, 1.0f};

constexpr int kArrowCount = 25;

// A cabin's lever target points: each socket's opening and closing points.
struct LeverTargets {
    SceneObject* secOpen = nullptr;
    SceneObject* secClose = nullptr;
    SceneObject* groundOpen = nullptr;
    SceneObject* groundClose = nullptr;
};

// What the head-mounted exercise adds to the centre: the lever's target points and the pilot lamp.
struct Targets {
    std::array<LeverTargets, kCabinCount> levers;
    engine::Renderer* pilot = nullptr;
};

struct Tools {
    SceneObject* holder = nullptr;
    SceneObject* lever = nullptr;
    SceneObject* key1 = nullptr;
    SceneObject* key2 = nullptr;
};

// Cabin 1's lever tags carry no digit.
std::string LeverTag(const std::string& operation, int cabin) {
    return cabin == 1 ? operation : operation + std::to_string(cabin);
}

// The opening and closing target points of a socket, at the socket's own origin.
std::pair<SceneObject*, SceneObject*> AddLeverTargets(const SceneBuilder& b, SceneObject& socket, int number,
                                                      const std::string& mechanism,
                                                      const std::string& tagWord, bool sphereOpening) {
    const std::string n = std::to_string(number);
    SceneObject& opening =
        b.Part(mechanism + "Abrir" + n, &socket, Vec3(0.0f), LeverTag("Open" + tagWord, number));
    if (sphereOpening) {
        b.Trigger<engine::SphereVolume>(opening, 0.07f);
    } else {
        b.BoxTrigger(opening, Vec3(0.12f));
    }
    SceneObject& closing =
        b.Part(mechanism + "Cerrar" + n, &socket, Vec3(0.0f), LeverTag("Close" + tagWord, number));
    b.BoxTrigger(closing, Vec3(0.12f));
    return {&opening, &closing};
}

// The head-mounted exercise's tags and target volumes on the centre's parts: each target is tagged as the
// element that operates it expects.
Targets MarkTargets(const SceneBuilder& b, const Palette& palette, const kit::Centre& centre) {
    Targets marked;
    for (int number = 1; number <= kCabinCount; ++number) {
        const std::string n = std::to_string(number);
        const kit::Cabin& cabin = centre.cabins[static_cast<std::size_t>(number - 1)];
        cabin.breaker->SetTag("Disyuntor" + n);
        if (number == 2) cabin.lock->SetTag("Key2.2");
        if (number == 4) {
            cabin.lock->SetTag("Key2.4");
            b.Trigger<engine::SphereVolume>(*cabin.lock, 0.04f);
        } else {
            b.BoxTrigger(*cabin.lock, Vec3(0.06f));
        }
        LeverTargets& targets = marked.levers[static_cast<std::size_t>(number - 1)];
        std::tie(targets.secOpen, targets.secClose) =
            AddLeverTargets(b, *cabin.disconnector, number, "Seccionador", "Sec", number == 4);
        std::tie(targets.groundOpen, targets.groundClose) =
            AddLeverTargets(b, *cabin.earthing, number, "Tierra", "Ground", false);
        cabin.doors[0]->SetTag("DoorSec" + n);
        // Cabin 1's earthing door carries its tag as the hand contact spells it.
        cabin.doors[1]->SetTag(number == 1 ? "DoorGrond1" : "DoorGround" + n);
    }
    centre.voltage.point->SetTag("Voltaje");
    centre.cell.lock->SetTag("Key1.1");
    b.BoxTrigger(*centre.cell.lock, Vec3(0.06f));

    // The general breaker starts switched on: the maneuver begins by switching it off. Its pilot lamp
    // lights when the sequencer asks for it.
    SceneObject& breaker = *centre.panel.generalBreaker;
    breaker.GetComponent<engine::Renderer>()->SetMaterial(palette.breakerOn);
    b.Trigger<engine::SphereVolume>(breaker, 0.06f);
    SceneObject& pilot = b.Part("PilotoAutomatico", &breaker, {0.0f, 0.12f, 0.0f});
    marked.pilot = &b.Look(pilot, MeshShape::Sphere, Vec3(0.03f), palette.pilot);
    marked.pilot->SetEnabled(false);
    centre.panel.lock->SetTag("Key2.5");
    b.BoxTrigger(*centre.panel.lock, Vec3(0.06f));
    return marked;
}

// A tool the trainee carries: a dynamic body whose one solid volume both meets the targets and lands on
// the floor, tagged "Suelo" so that the floor sends it home, and made to fall again when let go.
SceneObject& AddTool(const SceneBuilder& b, SceneObject& holder, std::string name, const Vec3& home,
                     const Vec3& volumeSize, const Vec3& volumeCenter, float mass) {
    SceneObject& tool = b.Part(std::move(name), &holder, home, "Suelo");
    b.Solid(tool, volumeSize, volumeCenter);
    auto& body = tool.AddComponent<engine::RigidBody>();
    body.mass = mass;
    auto& events = tool.AddComponent<XRInteractionEvents>();
    events.rb = body;
    tool.AddComponent<engine::Grabbable>().BindRelease(events, &XRInteractionEvents::OnDegrab);
    return tool;
}

// The lever and the two keys at their home positions, resting on the bench.
Tools AddTools(const SceneBuilder& b, const Palette& palette, Suelo& toolReturn) {
    Tools tools;
    kit::AddToolBench(b, palette, kBench);
    const float benchTop = kBench.Top();

    SceneObject& holder = b.Part("Herramientas", nullptr, Vec3(0.0f));
    tools.holder = &holder;

    // The origin is the end that engages a socket, a coupling block that stands on the bench; the crank
    // arm lies flat. Turned a quarter about z, the block's local x is up.
    const float leverBlock = 2.0f * (toolReturn.posLever.y - benchTop);
    const Vec3 blockSize{leverBlock, 0.05f, 0.08f};
    const Vec3 blockCenter{0.0f, 0.0f, 0.02f};
    SceneObject& lever = AddTool(b, holder, "Palanca", toolReturn.posLever, blockSize, blockCenter, 1.5f);
    lever.SetRotation(engine::Euler(0.0f, 0.0f, 90.0f));
    b.Look(lever, MeshShape::Box, blockSize, palette.lever, blockCenter);
    b.Look(lever, MeshShape::Box, {0.03f, 0.4f, 0.03f}, palette.lever, {0.0f, 0.2f, 0.14f});
    tools.lever = &lever;

    // Each key's bow stands upright on the bench, its blade pointing away from the trainee.
    const auto key = [&](std::string name, const Vec3& home,
                         const engine::MaterialRef& look) -> SceneObject& {
        const Vec3 bow{0.03f, 2.0f * (home.y - benchTop), 0.03f};
        SceneObject& part = AddTool(b, holder, std::move(name), home, bow, Vec3(0.0f), 0.1f);
        b.Look(part, MeshShape::Box, bow, look);
        b.Look(part, MeshShape::Box, {0.008f, 0.012f, 0.05f}, look, {0.0f, 0.0f, -0.04f});
        return part;
    };
    tools.key1 = &key("Llave1", toolReturn.posKey1, palette.key1);
    tools.key2 = &key("Llave2", toolReturn.posKey2, palette.key2);

    toolReturn.lever = lever;
    toolReturn.key1 = *tools.key1;
    toolReturn.key2 = *tools.key2;
    return tools;
}

void WireGameManager(GameManager& manager, const Palette& palette, const kit::Centre& centre,
                     const Targets& targets, engine::TextLabel& missionText) {
    const auto& levers = targets.levers;
    const auto& cabins = centre.cabins;
    const kit::LowVoltagePanel& panel = centre.panel;
    manager.on = palette.breakerOn;
    manager.off = palette.breakerOff;
    manager.missionText = missionText;

    const std::array<engine::Ref<SceneObject> GameManager::*, 12> fuses{
        &GameManager::pfg,  &GameManager::pfg2,  &GameManager::pfg3,  &GameManager::pfg4,
        &GameManager::pfg5, &GameManager::pfg6,  &GameManager::pfg7,  &GameManager::pfg8,
        &GameManager::pfg9, &GameManager::pfg10, &GameManager::pfg11, &GameManager::pfg12};
    for (std::size_t i = 0; i < fuses.size(); ++i) {
        manager.*fuses[i] = panel.fuseBases[i];
    }

    manager.dis = cabins[0].breaker;
    manager.dis2 = cabins[1].breaker;
    manager.dis3 = cabins[2].breaker;
    manager.dis4 = cabins[3].breaker;
    manager.cel1SecOpen = levers[0].secOpen;
    manager.cel2SecOpen = levers[1].secOpen;
    manager.cel3SecOpen = levers[2].secOpen;
    manager.cel4SecOpen = levers[3].secOpen;
    manager.cel1SecClose = levers[0].secClose;
    manager.cel2SecClose = levers[1].secClose;
    manager.cel3SecClose = levers[2].secClose;
    manager.cel4SecClose = levers[3].secClose;
    manager.cel1GroundOpen = levers[0].groundOpen;
    manager.cel2GroundOpen = levers[1].groundOpen;
    manager.cel3GroundOpen = levers[2].groundOpen;
    manager.cel4GroundOpen = levers[3].groundOpen;
    manager.cel1GroundClose = levers[0].groundClose;
    manager.cel2GroundClose = levers[1].groundClose;
    manager.cel3GroundClose = levers[2].groundClose;
    manager.cel4GroundClose = levers[3].groundClose;
    manager.cerradura1 = cabins[0].lock;
    manager.cerradura2 = cabins[1].lock;
    manager.cerradura3 = cabins[2].lock;
    manager.cerradura4 = cabins[3].lock;
    manager.cerradura5 = panel.lock;
    manager.aut = panel.generalBreaker;
    manager.cerradura6 = centre.cell.lock;
    manager.voltage = centre.voltage.point;
    manager.automaticRender = *targets.pilot;
}

void WireLever(Lever& component, SceneObject& lever, const kit::Centre& centre, GameManager& manager) {
    const auto& cabins = centre.cabins;
    component.lever = lever;
    component.comprobador1 = cabins[0].indicator;
    component.comprobador2 = cabins[1].indicator;
    component.comprobador3 = cabins[2].indicator;
    component.comprobador4 = cabins[3].indicator;
    // Snap positions are the sockets, in the frame of the lever's parent.
    const SceneObject& holder = *lever.Parent();
    const auto snap = [&](int cabin, const Vec3& socket) {
        return holder.InverseTransformPoint(CabinOrigin(cabin) + socket);
    };
    component.posLever = snap(1, kDisconnectorSocket);
    component.posLever2 = snap(1, kEarthingSocket);
    component.posLever3 = snap(2, kDisconnectorSocket);
    component.posLever4 = snap(2, kEarthingSocket);
    component.posLever5 = snap(3, kDisconnectorSocket);
    component.posLever6 = snap(3, kEarthingSocket);
    component.posLever7 = snap(4, kDisconnectorSocket);
    component.posLever8 = snap(4, kEarthingSocket);
    component.gameManager = manager;
}

// "Flecha1" to "Flecha25": the arrow named by step k's record hovers over step k's element. Record 15
// names "Flecha4", but it also carries "Flecha16", which marks its own target.
void WireKeys(Key1& key1, Key2& key2, const Tools& tools, const kit::Centre& centre, GameManager& manager) {
    const auto& cabins = centre.cabins;
    const kit::TransformerCell& cell = centre.cell;
    const kit::LowVoltagePanel& panel = centre.panel;
    // A key sits in a lock at the lock's own origin.
    key1.key = *tools.key1;
    key1.cerradura1 = cell.lock;
    key1.posKey1 = cell.lock->Position();
    key1.gameManager = manager;
    key2.key = *tools.key2;
    key2.cerradura2 = cabins[1].lock;
    key2.cerradura4 = cabins[3].lock;
    key2.cerradura5 = panel.lock;
    key2.posKey2 = cabins[1].lock->Position();
    key2.posKey4 = cabins[3].lock->Position();
    key2.posKey5 = panel.lock->Position();
    key2.gameManager = manager;
}

// Each hand touches the hand contacts (breakers, fuse groups, doors, the voltage check).
void WireHands(const kit::HeadMountedRig& rig, const Palette& palette, const kit::Centre& centre,
               engine::TextLabel& missionText, GameManager& manager) {
    const kit::VoltageIndicator& check = centre.voltage;
    for (SceneObject* hand : rig.hands) {
        SwitchOnOff& touch = hand->AddComponent<SwitchOnOff>();
        touch.materialOFF = palette.breakerOff;
        touch.automaticRenderer = centre.panel.generalBreaker->GetComponent<engine::Renderer>();
        // The sequencer's line: its next refresh writes the step's text over the fuse groups' message.
        touch.missionText = missionText;
        touch.gameManager = manager;
        touch.luz = check.lamps[0];
        touch.luz2 = check.lamps[1];
        touch.luz3 = check.lamps[2];
    }
}

// The step arrows face the trainee and bob. The tool arrows ride above the lever and the keys; they are
// not tagged "Flecha", or the sequencer would hide them as arrows that no step names.
void AddArrows(const SceneBuilder& b, const Palette& palette, const GameManager& manager, const Tools& tools,
               SceneObject& trainee, SceneObject& hud) {
    const std::array<const engine::Ref<SceneObject>*, kArrowCount> marked{&manager.aut,
                                                                          &manager.cerradura4,
                                                                          &manager.cel4SecOpen,
                                                                          &manager.cel4GroundClose,
                                                                          &manager.dis2,
                                                                          &manager.cerradura2,
                                                                          &manager.cel2SecOpen,
                                                                          &manager.cel2GroundClose,
                                                                          &manager.cel1SecOpen,
                                                                          &manager.aut,
                                                                          &manager.cerradura4,
                                                                          &manager.cel4SecOpen,
                                                                          &manager.cel4GroundClose,
                                                                          &manager.voltage,
                                                                          &manager.cerradura6,
                                                                          &manager.cel1SecClose,
                                                                          &manager.cel2GroundOpen,
                                                                          &manager.cel2SecClose,
                                                                          &manager.cerradura2,
                                                                          &manager.dis2,
                                                                          &manager.cel4GroundOpen,
                                                                          &manager.cel4SecClose,
                                                                          &manager.cerradura5,
                                                                          &manager.aut,
                                                                          &manager.pfg2};
    SceneObject& arrows = b.Part("Flechas", &hud, Vec3(0.0f));
    for (int k = 0; k < kArrowCount; ++k) {
        kit::AddStepArrow(b, palette, &arrows, "Flecha" + std::to_string(k + 1),
                          marked[static_cast<std::size_t>(k)]->Get(), trainee);
    }
    for (const SceneObject* tool : {tools.key1, tools.key2, tools.lever})
        kit::AddToolArrow(b, palette, &arrows, *tool, trainee);
}

}  // namespace

void BuildOfflineScene(Scene& scene) {
    const Palette palette = kit::MakePalette();
    const SceneBuilder b{scene};
    const kit::Room room = kit::AddRoom(b, palette, {kFrontWallZ});
    Suelo& toolReturn = room.floor->AddComponent<Suelo>();

    const kit::Centre centre =
        kit::AddCentre(b, palette, {kit::CabinDoors::PerMechanism, kit::VoltageCheckAt::Cabin4});
    const Targets targets = MarkTargets(b, palette, centre);

    // The exercise's interface: the mission text line, and the guide arrows (AddArrows).
    SceneObject& hud = b.Part("Interfaz", nullptr, Vec3(0.0f));
    auto& missionText = b.Label("TextoMision", &hud, {0.5f, 0.05f}, 28.0f);
    // Laid out for a screen 720 pixels high, scaled to the window's height.
    missionText.Object().AddComponent<engine::InterfaceScale>();

    auto& manager = b.Part("GameManager", nullptr, Vec3(0.0f)).AddComponent<GameManager>();
    WireGameManager(manager, palette, centre, targets, missionText);

    const Tools tools = AddTools(b, palette, toolReturn);
    WireLever(tools.lever->AddComponent<Lever>(), *tools.lever, centre, manager);
    WireKeys(tools.key1->AddComponent<Key1>(), tools.key2->AddComponent<Key2>(), tools, centre, manager);

    const kit::HeadMountedRig rig =
        kit::AddHeadMountedRig(b, palette, kRigPosition, {kRigPosition.x, 1.2f, kFrontZ});
    WireHands(rig, palette, centre, missionText, manager);

    AddArrows(b, palette, manager, tools, *rig.head, hud);

    // The way out, by the entrance door: walking into it goes back to the lobby.
    menus::TagTraineeBody(rig);
    SceneObject& exit = menus::AddPortal(b, palette, "PortalSalida", kExitPortal, 0.0f, "Salida a la sala");
    exit.AddComponent<GUI>();

    // The main menu first, before the centre, pressed by a rig of its own where the trainee will stand; the
    // way out is not offered there ("Salir" quits).
    menus::MenuTargets menu;
    menu.player = rig.root;
    menu.userInterface = &hud;
    menu.scenery = &exit;
    menu.gameManager = &manager.Object();
    menu.cameraPosition = kRigPosition;
    menu.cameraLookAt = kMenuPosition;
    menus::AddWorldMenus(b, palette, menu);
}

}  // namespace maniobra
