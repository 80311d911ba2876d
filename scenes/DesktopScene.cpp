#include "scenes/DesktopScene.h"

#include <array>
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "src/maneuver_desktop/CameraMovement.h"
#include "src/maneuver_desktop/ColorBar.h"
#include "src/maneuver_desktop/DetectarClic.h"
#include "src/maneuver_desktop/FirstPersonController.h"
#include "src/maneuver_desktop/LightTensionController.h"
#include "src/maneuver_desktop/MissionsBar.h"
#include "src/maneuver_desktop/OutlineSelection.h"
#include "src/maneuver_desktop/PlayerUI.h"
#include "src/maneuver_desktop/interactables/Door.h"
#include "src/maneuver_desktop/interactables/InteractableMachine.h"
#include "src/maneuver_desktop/interactables/ItemController.h"
#include "src/maneuver_desktop/interactables/Key.h"
#include "src/maneuver_desktop/interactables/LowTension.h"
#include "src/maneuver_desktop/interactables/MachineController.h"
#include "src/maneuver_desktop/interactables/Pickable.h"
#include "src/maneuver_desktop/interactables/WallDoor.h"

#include "scenes/CentreLayout.h"

namespace maniobra {

namespace {

using engine::Color;
using engine::MaterialRef;
using engine::MeshShape;
using engine::Scene;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace layout;

// Placement on the centre's floor plan (scenes/CentreLayout.h). Each element's origin is on its unit's
// front face; the first child of every target is its placement point, where a mission puts the tool.

// On a cabin's front face.
constexpr Vec3 kBreakerPoint{0.0f, 1.85f, 0.05f};
constexpr Vec3 kIndicatorPoint{0.3f, 1.6f, 0.02f};
constexpr Vec3 kLockPoint{-0.3f, 1.6f, 0.05f};
constexpr Vec3 kDisconnectorPoint{-0.2f, 1.2f, 0.06f};
constexpr Vec3 kEarthingPoint{0.2f, 1.2f, 0.06f};
constexpr Vec3 kCabinDoorHinge{-0.45f, 0.1f, 0.03f};
constexpr Vec3 kCabinDoorSize{0.9f, 0.7f, 0.03f};

constexpr Vec3 kCellSize{1.4f, 2.2f, 1.2f};

// The tools' bench against the left wall.
constexpr Vec3 kBenchCenter{-0.9f, 0.4f, 1.0f};
constexpr Vec3 kBenchSize{0.6f, 0.8f, 1.2f};
constexpr float kBenchTop = kBenchCenter.y + kBenchSize.y * 0.5f;

// The room: floor, walls and the entrance door in the front wall.
constexpr Vec3 kFloorCenter{4.5f, -0.05f, 1.5f};
constexpr Vec3 kFloorSize{12.0f, 0.1f, 6.5f};
constexpr float kBackWallZ = -1.5f;
constexpr float kFrontWallZ = 4.75f;
constexpr float kLeftWallX = -1.5f;
constexpr float kRightWallX = 10.5f;
constexpr float kWallHeight = 3.0f;
constexpr float kEntranceX = 7.0f;  // hinge side of the entrance door
constexpr float kEntranceWidth = 1.0f;
constexpr float kEntranceHeight = 2.1f;

// The trainee enters by the entrance and starts facing the cabins.
constexpr Vec3 kTraineeStart{4.0f, 0.02f, 3.8f};
constexpr float kEyeHeight = 1.65f;

// Tool scales as the missions leave them; the tools are modelled at those scales.
constexpr Vec3 kKeyScale{0.15f, 0.18f, 0.18f};
constexpr Vec3 kLeverScale{0.18f, 0.18f, 0.18f};

struct Palette {
    MaterialRef cabinet, door, wall, floor, bench;
    MaterialRef dial, needle, handle, socket, lock, fuse, panel, cell, gate, lamp;
    MaterialRef plate, digit, ceiling, fixture;
    MaterialRef lever, key1, key2, highlight;
    // The general breaker's button: its own look in the scene, and the two the controller gives it.
    MaterialRef buttonScene, buttonOn, buttonOff;
};

Palette MakePalette() {
    using engine::MakeMaterial;
    Palette p;
    p.cabinet = MakeMaterial("ChapaCabina", {0.72f, 0.74f, 0.76f, 1});
    p.door = MakeMaterial("PuertaCabina", {0.62f, 0.65f, 0.68f, 1});
    p.wall = MakeMaterial("Pared", {0.9f, 0.88f, 0.84f, 1});
    p.floor = MakeMaterial("Suelo", {0.45f, 0.45f, 0.43f, 1});
    p.bench = MakeMaterial("Banco", {0.5f, 0.35f, 0.2f, 1});
    p.dial = MakeMaterial("EsferaComprobador", {0.95f, 0.95f, 0.9f, 1});
    p.needle = MakeMaterial("AgujaComprobador", {0.1f, 0.1f, 0.1f, 1});
    p.handle = MakeMaterial("ManetaDisyuntor", {0.15f, 0.15f, 0.18f, 1});
    p.socket = MakeMaterial("ZocaloMando", {0.25f, 0.25f, 0.25f, 1});
    p.lock = MakeMaterial("Cerradura", {0.8f, 0.65f, 0.2f, 1});
    p.fuse = MakeMaterial("PortafusiblesBase", {0.1f, 0.1f, 0.1f, 1});
    p.panel = MakeMaterial("CuadroBajaTension", {0.85f, 0.85f, 0.82f, 1});
    p.cell = MakeMaterial("CeldaTransformador", {0.55f, 0.58f, 0.6f, 1});
    p.gate = MakeMaterial("Verja", {0.3f, 0.3f, 0.32f, 1});
    p.lamp = MakeMaterial("LamparaTension", {0.9f, 0.9f, 0.8f, 1}, {0.2f, 0.2f, 0.15f, 1});
    p.plate = MakeMaterial("PlacaNumero", {0.1f, 0.2f, 0.45f, 1});
    p.digit = MakeMaterial("CifraNumero", {0.9f, 0.9f, 0.9f, 1}, {0.5f, 0.5f, 0.5f, 1});
    p.ceiling = MakeMaterial("Techo", {0.8f, 0.8f, 0.78f, 1});
    p.fixture = MakeMaterial("Luminaria", {0.9f, 0.9f, 0.85f, 1}, {0.7f, 0.7f, 0.65f, 1});
    p.lever = MakeMaterial("Palanca", {0.9f, 0.75f, 0.1f, 1});
    p.key1 = MakeMaterial("Llave1", {0.75f, 0.75f, 0.8f, 1});
    p.key2 = MakeMaterial("Llave2", {0.85f, 0.6f, 0.25f, 1});
    p.highlight = MakeMaterial("Resaltado", {1.0f, 0.9f, 0.4f, 1}, {0.3f, 0.25f, 0.1f, 1});
    p.buttonScene = MakeMaterial("AutomaticoGeneral", {0.7f, 0.2f, 0.15f, 1});
    p.buttonOn = MakeMaterial("AutomaticoON", {0.85f, 0.1f, 0.1f, 1}, {0.4f, 0.05f, 0.05f, 1});
    p.buttonOff = MakeMaterial("AutomaticoOFF", {0.1f, 0.6f, 0.2f, 1}, {0.05f, 0.3f, 0.1f, 1});
    return p;
}

// Creates objects the way an editor would: named, placed, with looks and volumes.
struct Builder {
    Scene& scene;
    const Palette& palette;

    SceneObject& Part(std::string name, SceneObject* parent, const Vec3& localPosition,
                      const std::string& tag = "") const {
        SceneObject& part = scene.CreateObject(std::move(name), parent);
        part.SetLocalPosition(localPosition);
        if (!tag.empty()) part.SetTag(tag);
        return part;
    }
    static engine::Renderer& Look(SceneObject& part, MeshShape shape, const Vec3& size, MaterialRef material,
                                  const Vec3& offset = Vec3(0.0f)) {
        auto& look = part.AddComponent<engine::Renderer>(shape, size, std::move(material));
        look.offset = offset;
        return look;
    }
    static engine::BoxVolume& Volume(SceneObject& part, const Vec3& size, bool trigger,
                                     const Vec3& center = Vec3(0.0f)) {
        auto& volume = part.AddComponent<engine::BoxVolume>(size);
        volume.isTrigger = trigger;
        volume.center = center;
        return volume;
    }
    // A solid block with its look, centred on `center`.
    SceneObject& Block(std::string name, const Vec3& center, const Vec3& size, MaterialRef material) const {
        SceneObject& block = Part(std::move(name), nullptr, center);
        Look(block, MeshShape::Box, size, std::move(material));
        Volume(block, size, false);
        return block;
    }
    // A target of a tool (tag "Machine"): a small trigger with its placement point as first child.
    SceneObject& Target(std::string name, SceneObject& unit, const Vec3& point, const Vec3& size,
                        MaterialRef material, const Vec3& placement) const {
        SceneObject& target = Part(name, &unit, point, "Machine");
        Part("Punto" + name, &target, placement);
        Look(target, MeshShape::Cylinder, size, std::move(material));
        Volume(target, size + Vec3(0.02f), true);
        return target;
    }
};

// The cabin's number on a plate above its front, in seven-segment figures, so that the trainee can tell
// "cabina 4" from "cabina 2". Looks only: rays pass through to the cabin.
void AddNumberPlate(const Builder& b, SceneObject& cabin, int number) {
    // Segments a to g: centre (in figure heights, x to the reader's right) and whether it lies across. The
    // plate faces +z, so the reader's right is the cabin's -x.
    struct Segment {
        Vec3 centre;
        bool across;
    };
    static constexpr Segment kSegments[7] = {
        {{0.0f, 0.5f, 0.0f}, true},  {{0.25f, 0.25f, 0.0f}, false},   {{0.25f, -0.25f, 0.0f}, false},
        {{0.0f, -0.5f, 0.0f}, true}, {{-0.25f, -0.25f, 0.0f}, false}, {{-0.25f, 0.25f, 0.0f}, false},
        {{0.0f, 0.0f, 0.0f}, true},
    };
    // Lit segments of the figures 1 to 4, as bits a (1) to g (64).
    static constexpr int kFigures[5] = {0, 0b0000110, 0b1011011, 0b1001111, 0b1100110};
    constexpr float kHeight = 0.12f;
    constexpr float kStroke = 0.014f;
    SceneObject& plate = b.Part("PlacaCabina" + std::to_string(number), &cabin, {0.0f, 2.05f, 0.01f});
    Builder::Look(plate, MeshShape::Box, {0.16f, 0.18f, 0.01f}, b.palette.plate);
    for (int i = 0; i < 7; ++i) {
        if (!(kFigures[number] >> i & 1)) continue;
        const Segment& segment = kSegments[i];
        const Vec3 size =
            segment.across ? Vec3(kHeight * 0.5f, kStroke, 0.004f) : Vec3(kStroke, kHeight * 0.5f, 0.004f);
        const Vec3 at{-segment.centre.x * kHeight, segment.centre.y * kHeight, 0.007f};
        Builder::Look(plate, MeshShape::Box, size, b.palette.digit, at);
    }
}

void AddCabin(const Builder& b, int number) {
    const std::string n = std::to_string(number);
    const Palette& p = b.palette;
    SceneObject& cabin = b.Part("Cabina" + n, nullptr, CabinOrigin(number));
    const Vec3 bodyCenter{0.0f, kCabinSize.y * 0.5f, -kCabinSize.z * 0.5f};
    Builder::Look(cabin, MeshShape::Box, kCabinSize, p.cabinet, bodyCenter);
    Builder::Volume(cabin, kCabinSize, false, bodyCenter);

    SceneObject& breaker = b.Part("Disyuntor" + n, &cabin, kBreakerPoint, "Disyuntor");
    Builder::Look(breaker, MeshShape::Box, {0.12f, 0.05f, 0.07f}, p.handle);
    Builder::Volume(breaker, {0.14f, 0.08f, 0.09f}, true);

    // The needle turns about z around the dial's centre: 0 degrees with the disconnector closed.
    SceneObject& dial = b.Part("EsferaComprobador" + n, &cabin, kIndicatorPoint);
    Builder::Look(dial, MeshShape::Cylinder, {0.16f, 0.01f, 0.16f}, p.dial);
    SceneObject& needle = b.Part("Comprobador" + n, &cabin, kIndicatorPoint + Vec3(0.0f, 0.0f, 0.01f));
    Builder::Look(needle, MeshShape::Box, {0.012f, 0.07f, 0.005f}, p.needle, {0.0f, 0.03f, 0.0f});

    // Key 2 fits the locks of cabins 2 and 4.
    if (number == 2 || number == 4) {
        SceneObject& lock =
            b.Target("Cerradura" + n, cabin, kLockPoint, {0.05f, 0.04f, 0.05f}, p.lock, {0.0f, 0.0f, 0.03f});
        lock.AddComponent<MachineController>().promptMessage = "Cerradura de la cabina " + n;
    }
    const Vec3 socket{0.06f, 0.05f, 0.06f};
    const Vec3 placement{0.0f, 0.0f, 0.02f};
    b.Target("Seccionador" + n, cabin, kDisconnectorPoint, socket, p.socket, placement)
        .AddComponent<InteractableMachine>();
    b.Target("Tierra" + n, cabin, kEarthingPoint, socket, p.socket, placement)
        .AddComponent<InteractableMachine>();

    // The cable compartment's door; its origin is the hinge, so it swings about its edge.
    SceneObject& door = b.Part("PuertaCabina" + n, &cabin, kCabinDoorHinge, "Door");
    const Vec3 middle{kCabinDoorSize.x * 0.5f, kCabinDoorSize.y * 0.5f, 0.0f};
    Builder::Look(door, MeshShape::Box, kCabinDoorSize, p.door, middle);
    Builder::Volume(door, kCabinDoorSize, true, middle);
    door.AddComponent<Door>();
    // Its handle, on the edge away from the hinge (a look only: pressing it presses the door).
    Builder::Look(door, MeshShape::Box, {0.03f, 0.14f, 0.03f}, p.handle,
                  {kCabinDoorSize.x - 0.08f, middle.y, 0.03f});
    AddNumberPlate(b, cabin, number);
}

// The transformer cell: key 1's lock target "CeldaTransformador" (its first child is the lock), the
// gate "Verja1" and the voltage panel with its three lights.
LightTensionController& AddTransformerCell(const Builder& b) {
    const Palette& p = b.palette;
    SceneObject& cell = b.Part("CeldaTransformador", nullptr, kTransformerCellOrigin, "Machine");
    SceneObject& lock = b.Part("CerraduraCeldaTransformador", &cell, {0.55f, 1.1f, 0.04f});
    Builder::Look(lock, MeshShape::Cylinder, {0.05f, 0.04f, 0.05f}, p.lock);
    const Vec3 bodyCenter{0.0f, kCellSize.y * 0.5f, -kCellSize.z * 0.5f};
    Builder::Look(cell, MeshShape::Box, kCellSize, p.cell, bodyCenter);
    Builder::Volume(cell, kCellSize, false, bodyCenter);

    // Modelled lying (up is its local z), so it stands at (-90, 0, 0); it opens to (-90, 90, 0), swinging
    // about its left edge into the cell.
    SceneObject& gate = b.Part("Verja1", &cell, {-0.6f, 0.1f, 0.02f});
    gate.SetRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
    // A grille: bars with rails across, the cell's dark inside behind them.
    Builder::Look(cell, MeshShape::Box, {1.15f, 1.85f, 0.01f}, p.socket, {0.0f, 1.05f, 0.005f});
    for (int i = 0; i < 9; ++i) {
        Builder::Look(gate, MeshShape::Box, {0.025f, 0.03f, 1.9f}, p.gate,
                      {0.06f + 0.135f * static_cast<float>(i), 0.0f, 0.95f});
    }
    for (const float up : {0.05f, 0.95f, 1.85f})
        Builder::Look(gate, MeshShape::Box, {1.2f, 0.03f, 0.05f}, p.gate, {0.6f, 0.0f, up});

    SceneObject& panel = b.Part("PanelTension", &cell, {0.45f, 1.55f, 0.03f}, "Machine");
    Builder::Look(panel, MeshShape::Box, {0.24f, 0.1f, 0.03f}, p.socket);
    Builder::Volume(panel, {0.26f, 0.12f, 0.05f}, true);
    for (int i = 0; i < 3; ++i) {
        SceneObject& lamp = b.Part("LuzTension" + std::to_string(i + 1), &panel,
                                   {-0.07f + 0.07f * static_cast<float>(i), 0.0f, 0.02f});
        Builder::Look(lamp, MeshShape::Sphere, Vec3(0.03f), p.lamp);
        lamp.AddComponent<engine::Light>(engine::LightKind::Point, Color{0.9f, 0.9f, 0.8f, 1}, 0.2f, 0.4f);
    }
    return panel.AddComponent<LightTensionController>();
}

// The low-voltage panel: the general breaker's button, key 2's lock and four groups of three fuse-holder
// bases. Returns the button.
SceneObject& AddLowVoltagePanel(const Builder& b) {
    const Palette& p = b.palette;
    const Vec3 size{1.0f, 1.4f, 0.25f};
    const Vec3 bodyCenter{0.0f, 1.3f, -size.z * 0.5f};
    SceneObject& panel = b.Part("CuadroBajaTension", nullptr, kPanelOrigin);
    Builder::Look(panel, MeshShape::Box, size, p.panel, bodyCenter);
    Builder::Volume(panel, size, false, bodyCenter);

    SceneObject& button = b.Part("AutomaticoGeneral", &panel, {-0.25f, 1.8f, 0.05f}, "Automatic");
    Builder::Look(button, MeshShape::Box, {0.1f, 0.14f, 0.06f}, p.buttonScene);
    Builder::Volume(button, {0.12f, 0.16f, 0.08f}, true);

    b.Target("CerraduraBajaTension", panel, {0.2f, 1.8f, 0.04f}, {0.05f, 0.04f, 0.05f}, p.lock,
             {0.0f, 0.0f, 0.03f});

    for (int group = 1; group <= 4; ++group) {
        const std::string g = std::to_string(group);
        SceneObject& holder = b.Part("GrupoPortafusibles" + g, &panel,
                                     {0.0f, 1.5f - 0.18f * static_cast<float>(group - 1), 0.04f});
        for (int i = 0; i < 3; ++i) {
            SceneObject& base = b.Part("BasePF" + g + "_" + std::to_string(i + 1), &holder,
                                       {-0.25f + 0.25f * static_cast<float>(i), 0.0f, 0.0f}, "BasePF" + g);
            Builder::Look(base, MeshShape::Box, {0.06f, 0.1f, 0.04f}, p.fuse);
            Builder::Volume(base, {0.08f, 0.12f, 0.06f}, true);
            base.AddComponent<LowTension>();
        }
    }
    return button;
}

void AddRoom(const Builder& b) {
    const Palette& p = b.palette;
    b.Block("Suelo", kFloorCenter, kFloorSize, p.floor);
    const float y = kWallHeight * 0.5f;
    const float depth = kFrontWallZ - kBackWallZ;
    const float width = kRightWallX - kLeftWallX;
    b.Block("ParedFondo", {kFloorCenter.x, y, kBackWallZ}, {width, kWallHeight, 0.1f}, p.wall);
    b.Block("ParedIzquierda", {kLeftWallX, y, kBackWallZ + depth * 0.5f}, {0.1f, kWallHeight, depth}, p.wall);
    b.Block("ParedDerecha", {kRightWallX, y, kBackWallZ + depth * 0.5f}, {0.1f, kWallHeight, depth}, p.wall);
    // The front wall, around the entrance.
    const float leftPart = kEntranceX - kLeftWallX;
    const float rightPart = kRightWallX - kEntranceX - kEntranceWidth;
    b.Block("ParedFrontalIzquierda", {kLeftWallX + leftPart * 0.5f, y, kFrontWallZ},
            {leftPart, kWallHeight, 0.1f}, p.wall);
    b.Block("ParedFrontalDerecha", {kRightWallX - rightPart * 0.5f, y, kFrontWallZ},
            {rightPart, kWallHeight, 0.1f}, p.wall);
    const float lintel = kWallHeight - kEntranceHeight;
    b.Block("Dintel", {kEntranceX + kEntranceWidth * 0.5f, kEntranceHeight + lintel * 0.5f, kFrontWallZ},
            {kEntranceWidth, lintel, 0.1f}, p.wall);
    // The entrance door: its origin is the hinge; closed at yaw 0 (along +x), open at -90 (outward).
    SceneObject& entrance = b.Part("PuertaEntrada", nullptr, {kEntranceX, 0.0f, kFrontWallZ}, "WallDoor");
    const Vec3 doorSize{kEntranceWidth, kEntranceHeight, 0.05f};
    const Vec3 middle{kEntranceWidth * 0.5f, kEntranceHeight * 0.5f, 0.0f};
    Builder::Look(entrance, MeshShape::Box, doorSize, p.door, middle);
    Builder::Volume(entrance, doorSize, false, middle);
    entrance.AddComponent<WallDoor>();

    SceneObject& sun = b.Part("LuzDireccional", nullptr, {4.5f, 3.0f, 2.0f});
    sun.SetRotation(engine::LookRotation({0.3f, -1.0f, -0.5f}));
    sun.AddComponent<engine::Light>(engine::LightKind::Directional, Color::White(), 0.6f);
    const std::array<Vec3, 3> ceiling{Vec3{1.8f, 2.8f, 1.0f}, Vec3{4.5f, 2.8f, 1.0f}, Vec3{7.4f, 2.8f, 1.0f}};
    for (std::size_t i = 0; i < ceiling.size(); ++i) {
        SceneObject& lamp = b.Part("LuzTecho" + std::to_string(i + 1), nullptr, ceiling[i]);
        lamp.AddComponent<engine::Light>(engine::LightKind::Point, Color{1.0f, 0.97f, 0.9f, 1}, 1.0f, 6.0f);
        // The fitting it hangs from.
        Builder::Look(lamp, MeshShape::Box, {1.2f, 0.05f, 0.25f}, p.fixture, {0.0f, 0.17f, 0.0f});
    }
    // The ceiling is a look only: nothing reaches up to it, and the pointer ray goes through it.
    SceneObject& ceilingPart =
        b.Part("Techo", nullptr, {kFloorCenter.x, kWallHeight + 0.05f, kBackWallZ + depth * 0.5f});
    Builder::Look(ceilingPart, MeshShape::Box, {width, 0.1f, depth}, p.ceiling);
}

// A tool on the bench: a dynamic body that rests there until a mission places it.
SceneObject& AddTool(const Builder& b, std::string name, const Vec3& position, const Vec3& scale,
                     const Vec3& size, MaterialRef material) {
    SceneObject& tool = b.Part(std::move(name), nullptr, position);
    tool.SetLocalScale(scale);
    Builder::Look(tool, MeshShape::Box, size, material);
    Builder::Volume(tool, size, false);
    tool.AddComponent<engine::RigidBody>().mass = 0.3f;
    tool.AddComponent<ItemController>(std::move(material), b.palette.highlight);
    return tool;
}

void AddTools(const Builder& b) {
    const Palette& p = b.palette;
    b.Block("BancoHerramientas", kBenchCenter, kBenchSize, p.bench);
    const float x = kBenchCenter.x;
    // Local sizes are in the frame of the scales that the missions give the tools.
    const Vec3 keySize{0.2f, 0.5f, 0.2f};
    SceneObject& lever =
        AddTool(b, "Palanca", {x, kBenchTop + 0.1f, 0.6f}, kLeverScale, {0.17f, 1.0f, 0.17f}, p.lever);
    lever.SetRotation(engine::Euler(90.0f, 0.0f, 0.0f));  // lying along z
    lever.SetTag("Item");
    lever.AddComponent<Pickable>();
    SceneObject& key2 = AddTool(b, "Llave2", {x, kBenchTop + 0.05f, 1.0f}, kKeyScale, keySize, p.key2);
    key2.SetTag("Item");
    key2.AddComponent<Key>().promptMessage = "Llave 2";
    // Key 1 becomes a tool ("Item") only when the absence of voltage has been checked.
    SceneObject& key1 = AddTool(b, "Llave1", {x, kBenchTop + 0.05f, 1.4f}, kKeyScale, keySize, p.key1);
    key1.AddComponent<Key>().promptMessage = "Llave 1";
}

struct Hud {
    engine::TextLabel* missionText = nullptr;
    engine::TextLabel* missionCounter = nullptr;
    engine::TextLabel* phaseName = nullptr;
    PlayerUI* playerUI = nullptr;
};

engine::TextLabel& AddLabel(const Builder& b, SceneObject& canvas, std::string name, const Vec2& anchor,
                            float fontSize, std::string text = "") {
    auto& label =
        b.Part(std::move(name), &canvas, Vec3(0.0f)).AddComponent<engine::TextLabel>(std::move(text));
    label.anchor = anchor;
    label.fontSize = fontSize;
    return label;
}

// A phase's progress bar: a slider (tagged for the controller) over a dark background, and its fill
// image, whose colour ColorBar sets.
void AddProgressBar(const Builder& b, SceneObject& panel, int phase, const std::string& tag) {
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

Hud AddInterface(const Builder& b) {
    SceneObject& canvas = b.Part("Interfaz", nullptr, Vec3(0.0f));
    Hud hud;
    hud.missionText = &AddLabel(b, canvas, "TextoMision", {0.5f, 0.92f}, 28.0f);
    hud.phaseName = &AddLabel(b, canvas, "NombreFase", {0.5f, 0.05f}, 30.0f);
    // Shows the scene's own text until the first step succeeds.
    hud.missionCounter = &AddLabel(b, canvas, "ContadorMisiones", {0.26f, 0.08f}, 24.0f, "0/9");
    auto& prompt = AddLabel(b, canvas, "TextoAviso", {0.5f, 0.85f}, 22.0f);
    hud.playerUI = &canvas.AddComponent<PlayerUI>();
    hud.playerUI->promptText = prompt;

    SceneObject& bars = b.Part("PanelMisiones", &canvas, Vec3(0.0f));
    bars.AddComponent<MissionsBar>();
    AddProgressBar(b, bars, 1, "QuestVar");
    AddProgressBar(b, bars, 2, "QuestVar2");
    AddProgressBar(b, bars, 3, "QuestVar3");
    return hud;
}

// The trainee: the walking body with the controller, and the camera as its child.
void AddTrainee(const Builder& b, const Hud& hud, SceneObject& button, LightTensionController& light) {
    SceneObject& body = b.Part("Jugador", nullptr, kTraineeStart);
    body.SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));  // facing the cabins (-z)
    auto& character = body.AddComponent<engine::CharacterController>(0.3f, 1.8f);
    // The pointer ray starts inside the body; the body does not stop it.
    character.hitByRays = false;
    body.AddComponent<FirstPersonController>().movementSpeed = 3.0f;

    auto& controller = body.AddComponent<DetectarClic>();
    controller.automaticButton = button;
    controller.missionText = *hud.missionText;
    controller.missionCounter = *hud.missionCounter;
    controller.phaseName = *hud.phaseName;
    controller.materialON = b.palette.buttonOn;
    controller.materialOFF = b.palette.buttonOff;
    controller.light = light;
    controller.playerUI = *hud.playerUI;

    SceneObject& eye = b.Part("CamaraJugador", &body, {0.0f, kEyeHeight, 0.0f});
    eye.AddComponent<engine::Camera>();
    auto& look = eye.AddComponent<CameraMovement>();
    look.camTransform = body;
    look.sensitivity = 100.0f;
    eye.AddComponent<OutlineSelection>();
}

}  // namespace

void BuildDesktopScene(Scene& scene) {
    const Palette palette = MakePalette();
    const Builder b{scene, palette};
    AddRoom(b);
    for (int n = 1; n <= 4; ++n)
        AddCabin(b, n);
    LightTensionController& light = AddTransformerCell(b);
    SceneObject& button = AddLowVoltagePanel(b);
    AddTools(b);
    const Hud hud = AddInterface(b);
    AddTrainee(b, hud, button, light);
}

}  // namespace maniobra
