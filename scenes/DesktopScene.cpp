#include "scenes/DesktopScene.h"

#include <array>
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/InterfaceScale.h"
#include "engine/ui/TextLabel.h"
#include "src/maneuver_desktop/ColorBar.h"
#include "src/maneuver_desktop/CounterBesideBar.h"
#include "src/maneuver_desktop/DetectarClic.h"
#include "src/maneuver_desktop/DisplayName.h"
#include "src/maneuver_desktop/LightTensionController.h"
#include "src/maneuver_desktop/MissionsBar.h"
#include "src/maneuver_desktop/PlayerUI.h"
#include "src/maneuver_desktop/interactables/Door.h"
#include "src/maneuver_desktop/interactables/InteractableMachine.h"
#include "src/maneuver_desktop/interactables/ItemController.h"
#include "src/maneuver_desktop/interactables/Key.h"
#include "src/maneuver_desktop/interactables/LowTension.h"
#include "src/maneuver_desktop/interactables/MachineController.h"
#include "src/maneuver_desktop/interactables/Pickable.h"
#include "src/maneuver_desktop/interactables/WallDoor.h"
#include "src/maneuver_vr/ArrowController.h"

#include "scenes/kit/Centre.h"
#include "scenes/kit/CentreLayout.h"
#include "scenes/kit/DesktopTrainee.h"
#include "scenes/kit/GuideArrow.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/Room.h"
#include "scenes/kit/SceneBuilder.h"
#include "scenes/kit/ToolBench.h"
#include "scenes/menus/MenuPanels.h"

namespace maniobra {

namespace {

using engine::Color;
using engine::MaterialRef;
using engine::MeshShape;
using engine::Scene;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using kit::Palette;
using kit::SceneBuilder;
using namespace kit::layout;

// The desktop exercise's marks on the centre's parts. Every target of a tool is tagged "Machine" and has
// its placement point, where a mission puts the tool, as its first child.
constexpr Vec3 kLockTrigger{0.07f, 0.06f, 0.07f};
// The menu camera: high over the entrance, looking down at the switchgear.
constexpr Vec3 kMenuCameraPosition{4.5f, 5.5f, 5.5f};
constexpr Vec3 kMenuCameraLookAt{4.5f, 0.8f, -0.5f};
constexpr Vec3 kSocketTrigger{0.08f, 0.07f, 0.08f};
constexpr Vec3 kLockPlacement{0.0f, 0.0f, 0.03f};
constexpr Vec3 kSocketPlacement{0.0f, 0.0f, 0.02f};

// The tools' bench, ahead of the trainee's start and to its right, in view from it; the walks from the
// start to the cabins and the panels pass beside it.
const kit::BenchPlacement kBench{{1.9f, 0.4f, 2.4f}, {1.2f, 0.8f, 0.6f}};

// The trainee starts facing the cabins, with the bench, the cabins and the low-voltage panel in view.
constexpr Vec3 kTraineeStart{3.2f, 0.02f, 4.2f};

// Tool scales as the missions leave them; the tools are modelled at those scales.
constexpr Vec3 kKeyScale{0.15f, 0.18f, 0.18f};
constexpr Vec3 kLeverScale{0.18f, 0.18f, 0.18f};

// Interface layout, in fractions of the screen from the top-left corner and in pixels at a 720-pixel-high
// screen. The three bars stand in a column, each with its phase's name on it; the counter stands beside
// the bar of the current phase.
constexpr float kBarLeft = 0.02f;
constexpr float kFirstBarTop = 0.035f;
constexpr float kBarSpacing = 0.05f;
constexpr Vec2 kBarSize{300.0f, 24.0f};
constexpr float kFrameWidth = 2.0f;
constexpr float kCounterLeft = 0.28f;  // past the bars' right end on a wide screen
constexpr float kBarFontSize = 17.0f;
// The layout's screen height, in pixels; the interface scales with the real one.
constexpr float kLayoutHeight = 720.0f;
const std::array<const char*, 3> kPhaseNames{"Desconexión del Servicio", "Acceso al transformador",
                                             "Puesta en Servicio"};

SceneObject& MarkTarget(const SceneBuilder& b, SceneObject& target, const Vec3& placement,
                        const Vec3& triggerSize) {
    target.SetTag("Machine");
    b.Part("Punto" + target.Name(), &target, placement);
    b.BoxTrigger(target, triggerSize);
    return target;
}

// Tags, targets and markers on the centre; returns the voltage indicator's controller.
LightTensionController& MarkCentre(const SceneBuilder& b, const kit::Centre& centre) {
    for (int number = 1; number <= kCabinCount; ++number) {
        const std::string n = std::to_string(number);
        const kit::Cabin& cabin = centre.cabins[static_cast<std::size_t>(number - 1)];
        cabin.breaker->SetTag("Disyuntor");
        // Key 2 fits the locks of cabins 2 and 4.
        if (number == 2 || number == 4) {
            MarkTarget(b, *cabin.lock, kLockPlacement, kLockTrigger)
                .AddComponent<MachineController>()
                .promptMessage = "Cerradura de la cabina " + n;
        }
        MarkTarget(b, *cabin.disconnector, kSocketPlacement, kSocketTrigger)
            .AddComponent<InteractableMachine>();
        MarkTarget(b, *cabin.earthing, kSocketPlacement, kSocketTrigger).AddComponent<InteractableMachine>();
        SceneObject& door = *cabin.doors.front();
        door.SetTag("Door");
        door.AddComponent<Door>();
    }
    // Key 1's lock target is the cell itself; its first child is the lock.
    centre.cell.body->SetTag("Machine");
    b.BoxTrigger(*centre.panel.generalBreaker, {0.12f, 0.16f, 0.08f});
    MarkTarget(b, *centre.panel.lock, kLockPlacement, kLockTrigger);
    for (SceneObject* base : centre.panel.fuseBases)
        base->AddComponent<LowTension>();
    centre.voltage.point->SetTag("Machine");
    return centre.voltage.point->AddComponent<LightTensionController>();
}

// A tool on the bench: a dynamic body that rests there until a mission places it, named for the prompt in
// words a trainee reads.
SceneObject& AddTool(const SceneBuilder& b, const Palette& palette, std::string name, const Vec3& position,
                     const Vec3& scale, MaterialRef material, std::string words) {
    SceneObject& tool = b.Part(std::move(name), nullptr, position);
    tool.SetLocalScale(scale);
    tool.AddComponent<engine::RigidBody>().mass = 0.3f;
    tool.AddComponent<ItemController>(std::move(material), palette.highlight);
    tool.AddComponent<DisplayName>(std::move(words));
    return tool;
}

// The lever and the two keys on the bench, each in its own colour. Local sizes are in the frame of the
// scales that the missions give the tools.
std::array<SceneObject*, 3> AddTools(const SceneBuilder& b, const Palette& p) {
    kit::AddToolBench(b, p, kBench);
    const float top = kBench.Top();
    const float z = kBench.centre.z;

    // The lever's origin is the end that engages a socket; its shaft runs along its local y to the crank
    // handle. It lies on the bench along z.
    const Vec3 shaft{0.22f, 2.5f, 0.22f};
    const Vec3 shaftCentre{0.0f, shaft.y * 0.5f, 0.0f};
    const engine::Quat lying = engine::Euler(90.0f, 0.0f, 0.0f);
    const Vec3 along = lying * engine::kUp;
    const float leverLength = shaft.y * kLeverScale.y;
    const Vec3 leverAt =
        Vec3(2.3f, top + shaft.x * kLeverScale.x * 0.5f + 0.01f, z) - along * (leverLength * 0.5f);
    SceneObject& lever = AddTool(b, p, "Palanca", leverAt, kLeverScale, p.lever, "palanca de maniobra");
    lever.SetRotation(lying);
    b.Look(lever, MeshShape::Box, shaft, p.lever, shaftCentre);
    b.Look(lever, MeshShape::Box, {1.1f, 0.22f, 0.22f}, p.lever, {0.0f, shaft.y, 0.0f});
    b.Solid(lever, shaft, shaftCentre);
    lever.SetTag("Item");
    lever.AddComponent<Pickable>();

    // A key: its bow toward the trainee, its blade pointing into the lock (-z) from its origin. Only the bow
    // is solid: a key left in a lock rides with the trainee afterwards, and a thin one hides less of what
    // the pointer aims at behind it.
    const Vec3 bow{0.2f, 0.67f, 0.1f};
    const Vec3 blade{0.08f, 0.09f, 0.4f};
    const Vec3 bowCentre{0.0f, 0.0f, bow.z * 0.5f};
    const Vec3 bladeCentre{0.0f, 0.0f, -blade.z * 0.5f};
    const float keyHeight = top + bow.y * kKeyScale.y * 0.5f + 0.01f;
    const auto key = [&](std::string name, float x, const MaterialRef& look,
                         std::string words) -> SceneObject& {
        SceneObject& part =
            AddTool(b, p, std::move(name), {x, keyHeight, z}, kKeyScale, look, std::move(words));
        b.Look(part, MeshShape::Box, bow, look, bowCentre);
        b.Look(part, MeshShape::Box, blade, look, bladeCentre);
        b.Solid(part, bow, bowCentre);
        return part;
    };
    SceneObject& key2 = key("Llave2", 1.95f, p.key2, "llave de enclavamiento 2");
    key2.SetTag("Item");
    key2.AddComponent<Key>().promptMessage = "Llave 2";
    // Key 1 becomes a tool ("Item") only when the absence of voltage has been checked.
    SceneObject& key1 = key("Llave1", 1.6f, p.key1, "llave de enclavamiento 1");
    key1.AddComponent<Key>().promptMessage = "Llave 1";
    return {&key1, &key2, &lever};
}

struct Hud {
    engine::TextLabel* missionText = nullptr;
    engine::TextLabel* missionCounter = nullptr;
    engine::TextLabel* phaseName = nullptr;
    PlayerUI* playerUI = nullptr;
    std::array<engine::Slider*, 3> bars{};
};

// An interface rectangle at `anchor`, `size` pixels, its top-left corner `offset` pixels right and down of
// the anchor.
engine::Image& AddRectangle(const SceneBuilder& b, SceneObject& parent, std::string name, const Vec2& anchor,
                            const Vec2& size, const Color& color, const Vec2& offset = Vec2(0.0f)) {
    auto& image = b.Part(std::move(name), &parent, Vec3(0.0f)).AddComponent<engine::Image>(color);
    image.anchor = anchor;
    image.size = size;
    image.pivot = -offset / size;
    image.blocksPointer = false;
    return image;
}

// A phase's progress bar: a light frame round a dark background, so that it stands out from the ceiling;
// the slider (tagged for the controller) with its fill image, whose colour ColorBar sets, drawn over the
// background; and the phase's name on it. The frame's four sides lie round the bar, not under it.
engine::Slider& AddProgressBar(const SceneBuilder& b, SceneObject& panel, int phase, const std::string& tag) {
    const std::string n = std::to_string(phase);
    const Vec2 anchor{kBarLeft, kFirstBarTop + kBarSpacing * static_cast<float>(phase - 1)};
    const Color frame{0.92f, 0.92f, 0.9f, 1};
    const float w = kFrameWidth;
    AddRectangle(b, panel, "MarcoArriba" + n, anchor, {kBarSize.x + 2.0f * w, w}, frame, {-w, -w});
    AddRectangle(b, panel, "MarcoAbajo" + n, anchor, {kBarSize.x + 2.0f * w, w}, frame, {-w, kBarSize.y});
    AddRectangle(b, panel, "MarcoIzquierda" + n, anchor, {w, kBarSize.y}, frame, {-w, 0.0f});
    AddRectangle(b, panel, "MarcoDerecha" + n, anchor, {w, kBarSize.y}, frame, {kBarSize.x, 0.0f});
    AddRectangle(b, panel, "Fondo" + n, anchor, kBarSize, {0.05f, 0.06f, 0.1f, 1});

    SceneObject& bar = b.Part("BarraFase" + n, &panel, Vec3(0.0f), tag);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.anchor = anchor;
    slider.pivot = {0.0f, 0.0f};
    slider.size = kBarSize;
    SceneObject& fillObject = b.Part("Relleno" + n, &bar, Vec3(0.0f));
    auto& fill = fillObject.AddComponent<engine::Image>();
    fill.anchor = slider.anchor;
    fill.pivot = slider.pivot;
    fill.size = slider.size;
    fill.blocksPointer = false;
    fillObject.AddComponent<ColorBar>();
    slider.fill = fill;

    // The phase's name inside the bar, its line centred on it: a label's point at fraction `a` of its own
    // height sits at `a` of the screen's, so the anchor that puts the line's top at the bar's top plus half
    // the spare height is solved for. Anchored near the left edge, its left edge is about there.
    const float spare = (kBarSize.y - kBarFontSize) * 0.5f / kLayoutHeight;
    const float labelY = (anchor.y + spare) / (1.0f - kBarFontSize / kLayoutHeight);
    b.Label("NombreBarra" + n, &panel, {kBarLeft + 0.006f, labelY}, kBarFontSize,
            kPhaseNames[static_cast<std::size_t>(phase - 1)]);
    return slider;
}

Hud AddInterface(const SceneBuilder& b) {
    SceneObject& canvas = b.Part("Interfaz", nullptr, Vec3(0.0f));
    // Laid out for a screen 720 pixels high, scaled to the window's height.
    canvas.AddComponent<engine::InterfaceScale>();
    Hud hud;
    hud.missionText = &b.Label("TextoMision", &canvas, {0.5f, 0.92f}, 28.0f);
    hud.phaseName = &b.Label("NombreFase", &canvas, {0.5f, 0.05f}, 30.0f);
    // Above the mission line, which may take two lines.
    auto& prompt = b.Label("TextoAviso", &canvas, {0.5f, 0.8f}, 22.0f);
    hud.playerUI = &canvas.AddComponent<PlayerUI>();
    hud.playerUI->promptText = prompt;

    SceneObject& bars = b.Part("PanelMisiones", &canvas, Vec3(0.0f));
    bars.AddComponent<MissionsBar>();
    const std::array<const char*, 3> tags{"QuestVar", "QuestVar2", "QuestVar3"};
    for (int phase = 1; phase <= 3; ++phase)
        hud.bars[static_cast<std::size_t>(phase - 1)] = &AddProgressBar(b, bars, phase, tags[phase - 1]);
    // Shows the scene's own text until the first step succeeds; beside the first bar until the controller
    // has a phase.
    hud.missionCounter =
        &b.Label("ContadorMisiones", &canvas, {kCounterLeft, hud.bars[0]->anchor.y}, 22.0f, "0/9");
    return hud;
}

// The trainee's body carries the controller; the counter follows its phase.
DetectarClic& AddController(const kit::DesktopTrainee& trainee, const Palette& palette, const Hud& hud,
                            SceneObject& button, LightTensionController& light) {
    auto& controller = trainee.body->AddComponent<DetectarClic>();
    controller.automaticButton = button;
    controller.missionText = *hud.missionText;
    controller.missionCounter = *hud.missionCounter;
    controller.phaseName = *hud.phaseName;
    controller.materialON = palette.breakerOn;
    controller.materialOFF = palette.breakerOff;
    controller.light = light;
    controller.playerUI = *hud.playerUI;

    auto& beside = hud.missionCounter->Object().AddComponent<CounterBesideBar>();
    beside.controller = controller;
    beside.counter = *hud.missionCounter;
    for (std::size_t i = 0; i < hud.bars.size(); ++i)
        beside.bars[i] = *hud.bars[i];
    beside.anchorX = kCounterLeft;
    return controller;
}

// The arrow over the general breaker, shown at start by the arrow controller, and the tool arrows.
void AddArrows(const SceneBuilder& b, const Palette& palette, const kit::Centre& centre,
               const std::array<SceneObject*, 3>& tools, const kit::DesktopTrainee& trainee,
               DetectarClic& controller) {
    SceneObject& arrows = b.Part("Flechas", nullptr, Vec3(0.0f));
    arrows.AddComponent<ArrowController>().player = controller;
    kit::AddStepArrow(b, palette, &arrows, "FAutomatico", *centre.panel.generalBreaker, *trainee.body);
    // Drawn above the tools' top, which stands higher than 0.1 over their origin.
    for (const SceneObject* tool : tools)
        kit::AddToolArrow(b, palette, &arrows, *tool, *trainee.body, 0.15f);
}

}  // namespace

void BuildDesktopScene(Scene& scene) {
    const Palette palette = kit::MakePalette();
    const SceneBuilder b{scene};
    const kit::Room room = kit::AddRoom(b, palette, {});
    room.entrance->SetTag("WallDoor");
    room.entrance->AddComponent<WallDoor>();
    const kit::Centre centre =
        kit::AddCentre(b, palette, {kit::CabinDoors::CableCompartment, kit::VoltageCheckAt::TransformerCell});
    LightTensionController& light = MarkCentre(b, centre);
    const std::array<SceneObject*, 3> tools = AddTools(b, palette);
    const Hud hud = AddInterface(b);
    const kit::DesktopTrainee trainee = kit::AddDesktopTrainee(b, kTraineeStart);
    DetectarClic& controller = AddController(trainee, palette, hud, *centre.panel.generalBreaker, light);
    AddArrows(b, palette, centre, tools, trainee, controller);

    // The main menu over a view of the centre from above, the ceiling (the scenery) out of the way; the
    // trainee's body carries the exercise's controller, so it is both the player and the manager.
    menus::MenuTargets targets;
    targets.player = trainee.body;
    targets.gameManager = trainee.body;
    targets.userInterface = scene.Find("Interfaz").Raw();
    targets.scenery = scene.Find("Techo").Raw();
    targets.cameraPosition = kMenuCameraPosition;
    targets.cameraLookAt = kMenuCameraLookAt;
    menus::AddScreenMenus(b, targets);
}

}  // namespace maniobra
