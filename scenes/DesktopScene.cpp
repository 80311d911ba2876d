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
#include "engine/ui/TextLabel.h"
#include "src/maneuver_desktop/ColorBar.h"
#include "src/maneuver_desktop/DetectarClic.h"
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

#include "scenes/kit/Centre.h"
#include "scenes/kit/CentreLayout.h"
#include "scenes/kit/DesktopTrainee.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/Room.h"
#include "scenes/kit/SceneBuilder.h"
#include "scenes/kit/ToolBench.h"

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
constexpr Vec3 kSocketTrigger{0.08f, 0.07f, 0.08f};
constexpr Vec3 kLockPlacement{0.0f, 0.0f, 0.03f};
constexpr Vec3 kSocketPlacement{0.0f, 0.0f, 0.02f};

// The tools' bench against the left wall.
const kit::BenchPlacement kBench{{-0.9f, 0.4f, 1.0f}, {0.6f, 0.8f, 1.2f}};

// The trainee enters by the entrance and starts facing the cabins.
constexpr Vec3 kTraineeStart{4.0f, 0.02f, 3.8f};

// Tool scales as the missions leave them; the tools are modelled at those scales.
constexpr Vec3 kKeyScale{0.15f, 0.18f, 0.18f};
constexpr Vec3 kLeverScale{0.18f, 0.18f, 0.18f};

SceneObject& MarkTarget(const SceneBuilder& b, SceneObject& target, const Vec3& placement,
                        const Vec3& triggerSize) {
    target.SetTag("Machine");
    b.Part("Punto" + target.Name(), &target, placement);
    SceneBuilder::BoxTrigger(target, triggerSize);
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
    SceneBuilder::BoxTrigger(*centre.panel.generalBreaker, {0.12f, 0.16f, 0.08f});
    MarkTarget(b, *centre.panel.lock, kLockPlacement, kLockTrigger);
    for (SceneObject* base : centre.panel.fuseBases)
        base->AddComponent<LowTension>();
    centre.voltage.point->SetTag("Machine");
    return centre.voltage.point->AddComponent<LightTensionController>();
}

// A tool on the bench: a dynamic body that rests there until a mission places it.
SceneObject& AddTool(const SceneBuilder& b, const Palette& palette, std::string name, const Vec3& position,
                     const Vec3& scale, const Vec3& size, MaterialRef material) {
    SceneObject& tool = b.Part(std::move(name), nullptr, position);
    tool.SetLocalScale(scale);
    SceneBuilder::Look(tool, MeshShape::Box, size, material);
    SceneBuilder::Solid(tool, size);
    tool.AddComponent<engine::RigidBody>().mass = 0.3f;
    tool.AddComponent<ItemController>(std::move(material), palette.highlight);
    return tool;
}

void AddTools(const SceneBuilder& b, const Palette& p) {
    kit::AddToolBench(b, p, kBench);
    const float x = kBench.centre.x;
    const float top = kBench.Top();
    // Local sizes are in the frame of the scales that the missions give the tools.
    const Vec3 keySize{0.2f, 0.5f, 0.2f};
    SceneObject& lever =
        AddTool(b, p, "Palanca", {x, top + 0.1f, 0.6f}, kLeverScale, {0.17f, 1.0f, 0.17f}, p.lever);
    lever.SetRotation(engine::Euler(90.0f, 0.0f, 0.0f));  // lying along z
    lever.SetTag("Item");
    lever.AddComponent<Pickable>();
    SceneObject& key2 = AddTool(b, p, "Llave2", {x, top + 0.05f, 1.0f}, kKeyScale, keySize, p.key2);
    key2.SetTag("Item");
    key2.AddComponent<Key>().promptMessage = "Llave 2";
    // Key 1 becomes a tool ("Item") only when the absence of voltage has been checked.
    SceneObject& key1 = AddTool(b, p, "Llave1", {x, top + 0.05f, 1.4f}, kKeyScale, keySize, p.key1);
    key1.AddComponent<Key>().promptMessage = "Llave 1";
}

struct Hud {
    engine::TextLabel* missionText = nullptr;
    engine::TextLabel* missionCounter = nullptr;
    engine::TextLabel* phaseName = nullptr;
    PlayerUI* playerUI = nullptr;
};

// A phase's progress bar: a slider (tagged for the controller) over a dark background, and its fill
// image, whose colour ColorBar sets.
void AddProgressBar(const SceneBuilder& b, SceneObject& panel, int phase, const std::string& tag) {
    const std::string n = std::to_string(phase);
    SceneObject& bar = b.Part("BarraFase" + n, &panel, Vec3(0.0f), tag);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.anchor = {0.02f, 0.04f + 0.045f * static_cast<float>(phase - 1)};
    slider.pivot = {0.0f, 0.0f};
    slider.size = {260.0f, 18.0f};
    auto& background =
        b.Part("Fondo" + n, &bar, Vec3(0.0f)).AddComponent<engine::Image>(Color{0.15f, 0.15f, 0.15f, 0.8f});
    background.anchor = slider.anchor;
    background.pivot = slider.pivot;
    background.size = slider.size;
    background.blocksPointer = false;
    SceneObject& fillObject = b.Part("Relleno" + n, &bar, Vec3(0.0f));
    auto& fill = fillObject.AddComponent<engine::Image>();
    fill.anchor = slider.anchor;
    fill.pivot = slider.pivot;
    fill.size = slider.size;
    fill.blocksPointer = false;
    fillObject.AddComponent<ColorBar>();
    slider.fill = fill;
}

Hud AddInterface(const SceneBuilder& b) {
    SceneObject& canvas = b.Part("Interfaz", nullptr, Vec3(0.0f));
    Hud hud;
    hud.missionText = &b.Label("TextoMision", &canvas, {0.5f, 0.92f}, 28.0f);
    hud.phaseName = &b.Label("NombreFase", &canvas, {0.5f, 0.05f}, 30.0f);
    // Shows the scene's own text until the first step succeeds.
    hud.missionCounter = &b.Label("ContadorMisiones", &canvas, {0.26f, 0.08f}, 24.0f, "0/9");
    auto& prompt = b.Label("TextoAviso", &canvas, {0.5f, 0.85f}, 22.0f);
    hud.playerUI = &canvas.AddComponent<PlayerUI>();
    hud.playerUI->promptText = prompt;

    SceneObject& bars = b.Part("PanelMisiones", &canvas, Vec3(0.0f));
    bars.AddComponent<MissionsBar>();
    AddProgressBar(b, bars, 1, "QuestVar");
    AddProgressBar(b, bars, 2, "QuestVar2");
    AddProgressBar(b, bars, 3, "QuestVar3");
    return hud;
}

// The trainee's body carries the controller.
void AddController(const kit::DesktopTrainee& trainee, const Palette& palette, const Hud& hud,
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
    AddTools(b, palette);
    const Hud hud = AddInterface(b);
    const kit::DesktopTrainee trainee = kit::AddDesktopTrainee(b, kTraineeStart);
    AddController(trainee, palette, hud, *centre.panel.generalBreaker, light);
}

}  // namespace maniobra
