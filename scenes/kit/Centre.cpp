#include "scenes/kit/Centre.h"

#include "engine/math/Color.h"
#include "engine/physics/BoxVolume.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace maniobra::kit {

namespace {

using engine::Color;
using engine::MeshShape;
using engine::SceneObject;
using engine::Vec3;
using namespace layout;

// A door: its hinge (the foot of its edge, on the cabin's front) and its panel's size.
struct DoorCut {
    const char* name;
    Vec3 hinge;
    Vec3 size;
};
constexpr DoorCut kMechanismDoors[2] = {
    {"PuertaSeccionador", {-0.45f, 0.25f, 0.02f}, {0.42f, 0.7f, 0.02f}},
    {"PuertaTierra", {0.03f, 0.25f, 0.02f}, {0.42f, 0.7f, 0.02f}},
};
constexpr DoorCut kCableCompartmentDoor{"PuertaCabina", {-0.45f, 0.1f, 0.03f}, {0.9f, 0.7f, 0.03f}};

constexpr Vec3 kLockSize{0.05f, 0.04f, 0.05f};
constexpr Vec3 kSocketSize{0.06f, 0.05f, 0.06f};

// Angles of the indicator's needle that the maneuver leaves it at: disconnector closed, earthed, open.
constexpr float kIndicatorMarks[3] = {0.0f, 40.0f, 125.0f};
constexpr float kDialRadius = 0.08f;

// The cabin's number on a plate above its front, in seven-segment figures, so that the trainee can tell
// "cabina 4" from "cabina 2". Looks only: rays pass through to the cabin.
void AddNumberPlate(const SceneBuilder& b, const Palette& palette, SceneObject& cabin, int number) {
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
    SceneObject& plate = b.Part("PlacaCabina" + std::to_string(number), &cabin, kNumberPlatePoint);
    b.Look(plate, MeshShape::Box, {0.16f, 0.18f, 0.01f}, palette.plate);
    for (int i = 0; i < 7; ++i) {
        if (!(kFigures[number] >> i & 1)) continue;
        const Segment& segment = kSegments[i];
        const Vec3 size =
            segment.across ? Vec3(kHeight * 0.5f, kStroke, 0.004f) : Vec3(kStroke, kHeight * 0.5f, 0.004f);
        const Vec3 at{-segment.centre.x * kHeight, segment.centre.y * kHeight, 0.007f};
        b.Look(plate, MeshShape::Box, size, palette.digit, at);
    }
}

// The position indicator: a dial standing on the cabin's front, facing the room, with marks at the
// needle's three positions, and the needle in front of it. Returns the needle.
SceneObject& AddIndicator(const SceneBuilder& b, const Palette& palette, SceneObject& cabin,
                          const std::string& n) {
    SceneObject& dial = b.Part("EsferaComprobador" + n, &cabin, kIndicatorPoint);
    // A cylinder's axis is its local y: turned a quarter about x, its face looks along z.
    dial.SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
    b.Look(dial, MeshShape::Cylinder, {2.0f * kDialRadius, 0.01f, 2.0f * kDialRadius},
                       palette.dial);
    SceneObject& marks = b.Part("EscalaComprobador" + n, &cabin, kIndicatorPoint + Vec3(0.0f, 0.0f, 0.006f));
    for (const float angle : kIndicatorMarks) {
        const Vec3 at = engine::Euler(0.0f, 0.0f, angle) * Vec3(0.0f, 0.8f * kDialRadius, 0.0f);
        b.Look(marks, MeshShape::Box, {0.014f, 0.014f, 0.004f}, palette.needle, at);
    }
    // The needle turns about z around its pivot, the dial's centre.
    SceneObject& needle = b.Part("Comprobador" + n, &cabin, kIndicatorPoint + Vec3(0.0f, 0.0f, 0.012f));
    b.Look(needle, MeshShape::Box, {0.012f, 0.07f, 0.005f}, palette.needle, {0.0f, 0.03f, 0.0f});
    return needle;
}

SceneObject& AddDoor(const SceneBuilder& b, const Palette& palette, SceneObject& cabin, const DoorCut& cut,
                     const std::string& n) {
    SceneObject& door = b.Part(cut.name + n, &cabin, cut.hinge);
    const Vec3 middle{cut.size.x * 0.5f, cut.size.y * 0.5f, 0.0f};
    b.Look(door, MeshShape::Box, cut.size, palette.door, middle);
    b.BoxTrigger(door, {cut.size.x, cut.size.y, 0.04f}, middle);
    // Its handle, on the edge away from the hinge (a look only: pressing it presses the door).
    b.Look(door, MeshShape::Box, {0.03f, 0.14f, 0.03f}, palette.handle,
                       {cut.size.x - 0.06f, middle.y, 0.03f});
    return door;
}

Cabin AddCabin(const SceneBuilder& b, const Palette& palette, const CentreOptions& options, int number) {
    const std::string n = std::to_string(number);
    Cabin cabin;
    SceneObject& body = b.Part("Cabina" + n, nullptr, CabinOrigin(number));
    const Vec3 bodyCenter{0.0f, kCabinSize.y * 0.5f, -kCabinSize.z * 0.5f};
    b.Look(body, MeshShape::Box, kCabinSize, palette.cabinet, bodyCenter);
    b.Solid(body, kCabinSize, bodyCenter);
    cabin.body = &body;

    SceneObject& breaker = b.Part("Disyuntor" + n, &body, kBreakerPoint);
    b.Look(breaker, MeshShape::Box, {0.12f, 0.05f, 0.07f}, palette.handle);
    b.BoxTrigger(breaker, {0.14f, 0.08f, 0.09f});
    cabin.breaker = &breaker;

    cabin.indicator = &AddIndicator(b, palette, body, n);

    cabin.lock = &b.Part("Cerradura" + n, &body, kLockPoint);
    b.Look(*cabin.lock, MeshShape::Cylinder, kLockSize, palette.lock);
    cabin.disconnector = &b.Part("Seccionador" + n, &body, kDisconnectorSocket);
    b.Look(*cabin.disconnector, MeshShape::Cylinder, kSocketSize, palette.socket);
    cabin.earthing = &b.Part("Tierra" + n, &body, kEarthingSocket);
    b.Look(*cabin.earthing, MeshShape::Cylinder, kSocketSize, palette.socket);

    if (options.doors == CabinDoors::PerMechanism) {
        for (const DoorCut& cut : kMechanismDoors)
            cabin.doors.push_back(&AddDoor(b, palette, body, cut, n));
    } else {
        cabin.doors.push_back(&AddDoor(b, palette, body, kCableCompartmentDoor, n));
    }
    AddNumberPlate(b, palette, body, number);
    return cabin;
}

VoltageIndicator AddVoltageIndicator(const SceneBuilder& b, const Palette& palette, SceneObject& unit,
                                     std::string name, const Vec3& point) {
    VoltageIndicator indicator;
    SceneObject& panel = b.Part(std::move(name), &unit, point);
    b.Look(panel, MeshShape::Box, {0.24f, 0.1f, 0.03f}, palette.socket);
    b.BoxTrigger(panel, {0.26f, 0.12f, 0.05f});
    for (int i = 0; i < 3; ++i) {
        SceneObject& lamp = b.Part("LuzTension" + std::to_string(i + 1), &panel,
                                   {-0.07f + 0.07f * static_cast<float>(i), 0.0f, 0.02f});
        b.Look(lamp, MeshShape::Sphere, Vec3(0.03f), palette.lamp);
        lamp.AddComponent<engine::Light>(engine::LightKind::Point, Color{0.9f, 0.9f, 0.8f, 1}, 0.2f, 0.4f);
        indicator.lamps[static_cast<std::size_t>(i)] = &lamp;
    }
    indicator.point = &panel;
    return indicator;
}

TransformerCell AddTransformerCell(const SceneBuilder& b, const Palette& palette) {
    TransformerCell cell;
    SceneObject& body = b.Part("CeldaTransformador", nullptr, kTransformerCellOrigin);
    cell.lock = &b.Part("CerraduraCeldaTransformador", &body, kCellLockPoint);
    b.Look(*cell.lock, MeshShape::Cylinder, kLockSize, palette.lock);
    const Vec3 bodyCenter{0.0f, kCellSize.y * 0.5f, -kCellSize.z * 0.5f};
    b.Look(body, MeshShape::Box, kCellSize, palette.cell, bodyCenter);
    b.Solid(body, kCellSize, bodyCenter);
    cell.body = &body;

    SceneObject& transformer = b.Part("Transformador", &body, {0.0f, 0.0f, -0.6f});
    b.Look(transformer, MeshShape::Box, {0.9f, 1.3f, 0.7f}, palette.transformer,
                       {0.0f, 0.65f, 0.0f});

    // Opens to (-90, 90, 0), swinging about its left edge into the cell.
    SceneObject& gate = b.Part("Verja1", &body, kCellGateHinge);
    gate.SetRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
    // A grille: bars with rails across, the cell's dark inside behind them.
    b.Look(body, MeshShape::Box, {1.15f, 1.85f, 0.01f}, palette.socket, {0.0f, 1.05f, 0.005f});
    for (int i = 0; i < 9; ++i) {
        b.Look(gate, MeshShape::Box, {0.025f, 0.03f, 1.9f}, palette.gate,
                           {0.06f + 0.135f * static_cast<float>(i), 0.0f, 0.95f});
    }
    for (const float up : {0.05f, 0.95f, 1.85f})
        b.Look(gate, MeshShape::Box, {1.2f, 0.03f, 0.05f}, palette.gate, {0.6f, 0.0f, up});
    cell.gate = &gate;
    return cell;
}

LowVoltagePanel AddLowVoltagePanel(const SceneBuilder& b, const Palette& palette) {
    LowVoltagePanel panel;
    const Vec3 bodyCenter{0.0f, kPanelCentreHeight, -kPanelSize.z * 0.5f};
    SceneObject& body = b.Part("CuadroBajaTension", nullptr, kPanelOrigin);
    b.Look(body, MeshShape::Box, kPanelSize, palette.panel, bodyCenter);
    b.Solid(body, kPanelSize, bodyCenter);
    panel.body = &body;

    SceneObject& breaker = b.Part("AutomaticoGeneral", &body, kGeneralBreakerPoint, "Automatic");
    b.Look(breaker, MeshShape::Box, {0.1f, 0.14f, 0.06f}, palette.breakerScene);
    panel.generalBreaker = &breaker;

    panel.lock = &b.Part("CerraduraBajaTension", &body, kPanelLockPoint);
    b.Look(*panel.lock, MeshShape::Cylinder, kLockSize, palette.lock);

    for (int group = 1; group <= 4; ++group) {
        const std::string g = std::to_string(group);
        SceneObject& holder = b.Part("GrupoPortafusibles" + g, &body,
                                     {0.0f, 1.5f - 0.18f * static_cast<float>(group - 1), 0.04f});
        for (int i = 0; i < 3; ++i) {
            SceneObject& base = b.Part("BasePF" + g + "_" + std::to_string(i + 1), &holder,
                                       {-0.25f + 0.25f * static_cast<float>(i), 0.0f, 0.0f}, "BasePF" + g);
            b.Look(base, MeshShape::Box, {0.06f, 0.1f, 0.04f}, palette.fuse);
            b.BoxTrigger(base, {0.08f, 0.12f, 0.06f});
            panel.fuseBases[static_cast<std::size_t>((group - 1) * 3 + i)] = &base;
        }
    }
    return panel;
}

}  // namespace

Centre AddCentre(const SceneBuilder& b, const Palette& palette, const CentreOptions& options) {
    Centre centre;
    for (int n = 1; n <= kCabinCount; ++n)
        centre.cabins[static_cast<std::size_t>(n - 1)] = AddCabin(b, palette, options, n);
    centre.cell = AddTransformerCell(b, palette);
    centre.panel = AddLowVoltagePanel(b, palette);
    centre.voltage =
        options.voltageCheck == VoltageCheckAt::Cabin4
            ? AddVoltageIndicator(b, palette, *centre.cabins[3].body, "PuntoTension", kCabinVoltagePoint)
            : AddVoltageIndicator(b, palette, *centre.cell.body, "PanelTension", kCellVoltagePoint);
    return centre;
}

}  // namespace maniobra::kit
