#include "scenes/OfflineScene.h"

#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/xr/ContinuousMoveProvider.h"
#include "engine/xr/GrabInteractor.h"
#include "engine/xr/Grabbable.h"
#include "engine/xr/HeadTrackingDriver.h"
#include "engine/xr/RayInteractor.h"
#include "engine/xr/TrackedHand.h"
#include "src/maneuver_vr/ActivateTeleportationRay.h"
#include "src/maneuver_vr/AnimateHandOnInput.h"
#include "src/maneuver_vr/ControlFlecha.h"
#include "src/maneuver_vr/GameManager.h"
#include "src/maneuver_vr/Key1.h"
#include "src/maneuver_vr/Key2.h"
#include "src/maneuver_vr/Lever.h"
#include "src/maneuver_vr/Pared.h"
#include "src/maneuver_vr/Suelo.h"
#include "src/maneuver_vr/SwitchOnOff.h"
#include "src/maneuver_vr/XRInteractionEvents.h"

#include "scenes/CentreLayout.h"

namespace maniobra {

namespace {

using engine::Color;
using engine::MaterialRef;
using engine::MeshShape;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;
using namespace layout;

// Placement on the centre's floor plan (scenes/CentreLayout.h). Each cabin's origin is the foot of its
// front face; its parts are placed on that face.
constexpr int kCabinCount = 4;

// On a cabin's front face.
constexpr Vec3 kBreakerPoint{0.0026f, 1.6914f, 0.0576f};  // cabin 2's is where step 19 holds it
constexpr Vec3 kIndicatorPoint{0.3f, 1.75f, 0.02f};
constexpr Vec3 kLockPoint{-0.3f, 1.75f, 0.05f};
constexpr Vec3 kDisconnectorSocket{-0.2f, 1.2f, 0.08f};
constexpr Vec3 kEarthingSocket{0.2f, 1.2f, 0.08f};
constexpr Vec3 kVoltagePoint{0.0f, 1.42f, 0.04f};
constexpr Vec3 kDisconnectorDoorHinge{-0.45f, 0.6f, 0.02f};
constexpr Vec3 kEarthingDoorHinge{0.03f, 0.6f, 0.02f};
constexpr Vec3 kDoorSize{0.42f, 0.7f, 0.02f};

// The tools' bench, left of the cabins. Tool positions are local to "Herramientas", which stands at the
// scene's origin; the floor sends the tools home there, onto the bench top.
constexpr Vec3 kBenchCenter{-0.55f, 0.14f, -0.9f};
constexpr Vec3 kBenchSize{0.6f, 0.28f, 0.6f};
constexpr float kBenchTop = kBenchCenter.y + kBenchSize.y * 0.5f;

// The trainee stands in front of the cabins, facing them (the rig's forward is the scene's -z). Hands and
// head are placed as the devices are tracked, in the rig's frame; these are their poses until then.
constexpr Vec3 kRigPosition{4.2f, 0.0f, 2.4f};
constexpr Vec3 kEyes{0.0f, 1.65f, 0.0f};
constexpr Vec3 kLeftHandRest{-0.25f, 1.0f, 0.35f};
constexpr Vec3 kRightHandRest{0.25f, 1.0f, 0.35f};
constexpr float kHandRadius = 0.04f;
constexpr float kHeadRadius = 0.12f;

// Guide arrows hover above and in front of the element they mark.
constexpr Vec3 kArrowOffset{0.0f, 0.2f, 0.12f};
constexpr Vec3 kUpOneTenth{0.0f, 0.1f, 0.0f};
constexpr int kArrowCount = 25;

struct Palette {
    MaterialRef breakerOn;
    MaterialRef breakerOff;
    MaterialRef cabinet;
    MaterialRef door;
    MaterialRef dial;
    MaterialRef needle;
    MaterialRef handle;
    MaterialRef socket;
    MaterialRef lock;
    MaterialRef fuse;
    MaterialRef panel;
    MaterialRef cell;
    MaterialRef transformer;
    MaterialRef lamp;
    MaterialRef pilot;
    MaterialRef lever;
    MaterialRef arrow;
    MaterialRef floor;
    MaterialRef wall;
    MaterialRef key;
    MaterialRef hand;
};

struct Cabin {
    SceneObject* body = nullptr;
    SceneObject* breaker = nullptr;
    SceneObject* indicator = nullptr;
    SceneObject* lock = nullptr;
    SceneObject* secOpen = nullptr;
    SceneObject* secClose = nullptr;
    SceneObject* groundOpen = nullptr;
    SceneObject* groundClose = nullptr;
    SceneObject* disconnectorDoor = nullptr;
    SceneObject* earthingDoor = nullptr;
};

struct VoltageCheck {
    SceneObject* point = nullptr;
    std::array<SceneObject*, 3> lamps{};
};

struct TransformerCell {
    SceneObject* body = nullptr;
    SceneObject* lock = nullptr;
};

struct LowVoltagePanel {
    SceneObject* body = nullptr;
    SceneObject* generalBreaker = nullptr;
    engine::Renderer* pilot = nullptr;
    SceneObject* lock = nullptr;
    // Group by group, three levers each.
    std::array<SceneObject*, 12> fuseLevers{};
};

struct Tools {
    SceneObject* holder = nullptr;
    SceneObject* lever = nullptr;
    SceneObject* key1 = nullptr;
    SceneObject* key2 = nullptr;
};

struct Rig {
    SceneObject* root = nullptr;
    SceneObject* head = nullptr;
    std::array<SceneObject*, 2> hands{};
};

Palette MakePalette() {
    Palette p;
    // Red for closed, green for open, as on the switchgear's own mimic.
    p.breakerOn = engine::MakeMaterial("AutomaticoEncendido", {0.8f, 0.1f, 0.1f, 1.0f});
    p.breakerOff = engine::MakeMaterial("AutomaticoApagado", {0.1f, 0.6f, 0.2f, 1.0f});
    p.cabinet = engine::MakeMaterial("ChapaCabina", {0.72f, 0.74f, 0.76f, 1.0f});
    p.door = engine::MakeMaterial("PuertaCabina", {0.62f, 0.65f, 0.68f, 1.0f});
    p.dial = engine::MakeMaterial("EsferaComprobador", {0.95f, 0.95f, 0.9f, 1.0f});
    p.needle = engine::MakeMaterial("AgujaComprobador", {0.1f, 0.1f, 0.1f, 1.0f});
    p.handle = engine::MakeMaterial("ManetaDisyuntor", {0.15f, 0.15f, 0.18f, 1.0f});
    p.socket = engine::MakeMaterial("ZocaloMando", {0.25f, 0.25f, 0.25f, 1.0f});
    p.lock = engine::MakeMaterial("Cerradura", {0.8f, 0.65f, 0.2f, 1.0f});
    p.fuse = engine::MakeMaterial("PalancaFusible", {0.1f, 0.1f, 0.1f, 1.0f});
    p.panel = engine::MakeMaterial("CuadroBajaTension", {0.85f, 0.85f, 0.82f, 1.0f});
    p.cell = engine::MakeMaterial("CeldaTransformador", {0.55f, 0.58f, 0.6f, 1.0f});
    p.transformer = engine::MakeMaterial("Transformador", {0.3f, 0.35f, 0.3f, 1.0f});
    p.lamp = engine::MakeMaterial("LamparaTension", {0.9f, 0.9f, 0.8f, 1.0f}, {0.2f, 0.2f, 0.15f, 1.0f});
    p.pilot = engine::MakeMaterial("PilotoAutomatico", {0.9f, 0.2f, 0.1f, 1.0f}, {0.8f, 0.15f, 0.05f, 1.0f});
    p.lever = engine::MakeMaterial("Palanca", {0.9f, 0.75f, 0.1f, 1.0f});
    p.arrow = engine::MakeMaterial("Flecha", {1.0f, 0.85f, 0.0f, 1.0f}, {0.6f, 0.5f, 0.0f, 1.0f});
    p.floor = engine::MakeMaterial("Suelo", {0.45f, 0.45f, 0.43f, 1.0f});
    p.wall = engine::MakeMaterial("Pared", {0.9f, 0.88f, 0.84f, 1.0f});
    p.key = engine::MakeMaterial("Llave", {0.75f, 0.72f, 0.65f, 1.0f});
    p.hand = engine::MakeMaterial("Mano", {0.85f, 0.7f, 0.6f, 1.0f});
    return p;
}

SceneObject& AddPart(Scene& scene, std::string name, SceneObject* parent, const Vec3& localPosition) {
    SceneObject& part = scene.CreateObject(std::move(name), parent);
    part.SetLocalPosition(localPosition);
    return part;
}

engine::Renderer& AddLook(SceneObject& part, MeshShape shape, const Vec3& size, MaterialRef material,
                          const Vec3& offset = Vec3(0.0f)) {
    auto& look = part.AddComponent<engine::Renderer>(shape, size, std::move(material));
    look.offset = offset;
    return look;
}

template <class Volume, class... Args>
Volume& AddTrigger(SceneObject& part, Args&&... args) {
    auto& volume = part.AddComponent<Volume>(std::forward<Args>(args)...);
    volume.isTrigger = true;
    return volume;
}

engine::BoxVolume& AddSolid(SceneObject& part, const Vec3& size, const Vec3& center = Vec3(0.0f)) {
    auto& volume = part.AddComponent<engine::BoxVolume>(size);
    volume.center = center;
    return volume;
}

// Cabin 1's lever tags carry no digit.
std::string LeverTag(const std::string& operation, int cabin) {
    return cabin == 1 ? operation : operation + std::to_string(cabin);
}

// Where the lever engages a mechanism: a socket with its opening and closing target points.
std::pair<SceneObject*, SceneObject*> AddLeverSocket(Scene& scene, const Palette& palette, SceneObject& cabin,
                                                     int number, const Vec3& point,
                                                     const std::string& mechanism, const std::string& tagWord,
                                                     bool sphereOpening) {
    const std::string n = std::to_string(number);
    SceneObject& socket = AddPart(scene, "Mando" + mechanism + n, &cabin, point);
    AddLook(socket, MeshShape::Cylinder, {0.05f, 0.05f, 0.05f}, palette.socket);

    SceneObject& opening = AddPart(scene, mechanism + "Abrir" + n, &socket, Vec3(0.0f));
    opening.SetTag(LeverTag("Open" + tagWord, number));
    if (sphereOpening) {
        AddTrigger<engine::SphereVolume>(opening, 0.07f);
    } else {
        AddTrigger<engine::BoxVolume>(opening, Vec3(0.12f));
    }
    SceneObject& closing = AddPart(scene, mechanism + "Cerrar" + n, &socket, Vec3(0.0f));
    closing.SetTag(LeverTag("Close" + tagWord, number));
    AddTrigger<engine::BoxVolume>(closing, Vec3(0.12f));
    return {&opening, &closing};
}

SceneObject& AddDoor(Scene& scene, const Palette& palette, SceneObject& cabin, std::string name,
                     std::string tag, const Vec3& hinge) {
    // The origin is the hinge, so the door swings about its edge.
    SceneObject& door = AddPart(scene, std::move(name), &cabin, hinge);
    door.SetTag(std::move(tag));
    const Vec3 middle{kDoorSize.x * 0.5f, 0.0f, 0.0f};
    AddLook(door, MeshShape::Box, kDoorSize, palette.door, middle);
    AddTrigger<engine::BoxVolume>(door, Vec3(kDoorSize.x, kDoorSize.y, 0.04f)).center = middle;
    return door;
}

Cabin AddCabin(Scene& scene, const Palette& palette, int number) {
    const std::string n = std::to_string(number);
    Cabin cabin;
    SceneObject& body = AddPart(scene, "Cabina" + n, nullptr, CabinOrigin(number));
    const Vec3 bodyCenter{0.0f, kCabinSize.y * 0.5f, -kCabinSize.z * 0.5f};
    AddLook(body, MeshShape::Box, kCabinSize, palette.cabinet, bodyCenter);
    AddSolid(body, kCabinSize, bodyCenter);
    cabin.body = &body;

    SceneObject& breaker = AddPart(scene, "Disyuntor" + n, &body, kBreakerPoint);
    breaker.SetTag("Disyuntor" + n);
    AddLook(breaker, MeshShape::Box, {0.1f, 0.05f, 0.07f}, palette.handle);
    AddTrigger<engine::BoxVolume>(breaker, Vec3(0.12f, 0.08f, 0.08f));
    cabin.breaker = &breaker;

    SceneObject& dial = AddPart(scene, "EsferaComprobador" + n, &body, kIndicatorPoint);
    AddLook(dial, MeshShape::Cylinder, {0.16f, 0.01f, 0.16f}, palette.dial);
    // The needle turns about z around its pivot, the dial's centre.
    SceneObject& needle = AddPart(scene, "Comprobador" + n, &body, kIndicatorPoint + Vec3(0.0f, 0.0f, 0.01f));
    AddLook(needle, MeshShape::Box, {0.012f, 0.07f, 0.005f}, palette.needle, {0.0f, 0.03f, 0.0f});
    cabin.indicator = &needle;

    SceneObject& lock = AddPart(scene, "Cerradura" + n, &body, kLockPoint);
    AddLook(lock, MeshShape::Cylinder, {0.04f, 0.03f, 0.04f}, palette.lock);
    if (number == 2) lock.SetTag("Key2.2");
    if (number == 4) {
        lock.SetTag("Key2.4");
        AddTrigger<engine::SphereVolume>(lock, 0.04f);
    } else {
        AddTrigger<engine::BoxVolume>(lock, Vec3(0.06f));
    }
    cabin.lock = &lock;

    std::tie(cabin.secOpen, cabin.secClose) =
        AddLeverSocket(scene, palette, body, number, kDisconnectorSocket, "Seccionador", "Sec", number == 4);
    std::tie(cabin.groundOpen, cabin.groundClose) =
        AddLeverSocket(scene, palette, body, number, kEarthingSocket, "Tierra", "Ground", false);

    cabin.disconnectorDoor =
        &AddDoor(scene, palette, body, "PuertaSeccionador" + n, "DoorSec" + n, kDisconnectorDoorHinge);
    // Cabin 1's earthing door carries its tag as the hand contact spells it.
    const std::string earthingTag = number == 1 ? "DoorGrond1" : "DoorGround" + n;
    cabin.earthingDoor = &AddDoor(scene, palette, body, "PuertaTierra" + n, earthingTag, kEarthingDoorHinge);
    return cabin;
}

// Cabin 4's voltage presence indicator with its three lamps.
VoltageCheck AddVoltageCheckPoint(Scene& scene, const Palette& palette, SceneObject& cabin4) {
    VoltageCheck check;
    SceneObject& point = AddPart(scene, "PuntoTension", &cabin4, kVoltagePoint);
    point.SetTag("Voltaje");
    AddLook(point, MeshShape::Box, {0.12f, 0.05f, 0.02f}, palette.socket);
    AddTrigger<engine::BoxVolume>(point, Vec3(0.1f, 0.06f, 0.04f));
    for (int i = 0; i < 3; ++i) {
        SceneObject& lamp = AddPart(scene, "LuzTension" + std::to_string(i + 1), &point,
                                    {-0.04f + 0.04f * static_cast<float>(i), 0.0f, 0.012f});
        AddLook(lamp, MeshShape::Sphere, Vec3(0.018f), palette.lamp);
        lamp.AddComponent<engine::Light>(engine::LightKind::Point, Color{0.9f, 0.9f, 0.8f, 1.0f}, 0.2f, 0.4f);
        check.lamps[static_cast<std::size_t>(i)] = &lamp;
    }
    check.point = &point;
    return check;
}

TransformerCell AddTransformerCell(Scene& scene, const Palette& palette) {
    TransformerCell cell;
    const Vec3 size{1.4f, 2.2f, 1.2f};
    const Vec3 bodyCenter{0.0f, size.y * 0.5f, -size.z * 0.5f};
    SceneObject& body = AddPart(scene, "CeldaTransformador", nullptr, kTransformerCellOrigin);
    AddLook(body, MeshShape::Box, size, palette.cell, bodyCenter);
    AddSolid(body, size, bodyCenter);
    cell.body = &body;

    SceneObject& transformer = AddPart(scene, "Transformador", &body, {0.0f, 0.0f, -0.6f});
    AddLook(transformer, MeshShape::Box, {0.9f, 1.3f, 0.7f}, palette.transformer, {0.0f, 0.65f, 0.0f});
    SceneObject& gate = AddPart(scene, "Verja1", &body, {0.0f, 1.0f, 0.02f});
    AddLook(gate, MeshShape::Box, {1.2f, 1.9f, 0.03f}, palette.door);

    SceneObject& lock = AddPart(scene, "CerraduraCeldaTransformador", &body, {0.5f, 1.1f, 0.06f});
    lock.SetTag("Key1.1");
    AddLook(lock, MeshShape::Cylinder, {0.04f, 0.03f, 0.04f}, palette.lock);
    AddTrigger<engine::BoxVolume>(lock, Vec3(0.06f));
    cell.lock = &lock;
    return cell;
}

LowVoltagePanel AddLowVoltagePanel(Scene& scene, const Palette& palette) {
    LowVoltagePanel panel;
    const Vec3 size{1.0f, 1.4f, 0.25f};
    const Vec3 bodyCenter{0.0f, 1.3f, -size.z * 0.5f};
    SceneObject& body = AddPart(scene, "CuadroBajaTension", nullptr, kPanelOrigin);
    AddLook(body, MeshShape::Box, size, palette.panel, bodyCenter);
    AddSolid(body, size, bodyCenter);
    panel.body = &body;

    // Starts switched on: the maneuver begins by switching it off.
    SceneObject& breaker = AddPart(scene, "AutomaticoGeneral", &body, {-0.2f, 1.75f, 0.07f});
    breaker.SetTag("Automatic");
    AddLook(breaker, MeshShape::Box, {0.1f, 0.16f, 0.08f}, palette.breakerOn);
    AddTrigger<engine::SphereVolume>(breaker, 0.06f);
    panel.generalBreaker = &breaker;
    SceneObject& pilot = AddPart(scene, "PilotoAutomatico", &breaker, {0.0f, 0.12f, 0.0f});
    panel.pilot = &AddLook(pilot, MeshShape::Sphere, Vec3(0.03f), palette.pilot);
    panel.pilot->SetEnabled(false);

    SceneObject& lock = AddPart(scene, "CerraduraBajaTension", &body, {0.15f, 1.75f, 0.05f});
    lock.SetTag("Key2.5");
    AddLook(lock, MeshShape::Cylinder, {0.04f, 0.03f, 0.04f}, palette.lock);
    AddTrigger<engine::BoxVolume>(lock, Vec3(0.06f));
    panel.lock = &lock;

    for (int group = 0; group < 4; ++group) {
        const std::string g = std::to_string(group + 1);
        SceneObject& holder = AddPart(scene, "GrupoFusibles" + g, &body,
                                      {0.0f, 1.45f - 0.2f * static_cast<float>(group), 0.05f});
        for (int i = 0; i < 3; ++i) {
            SceneObject& fuse = AddPart(scene, "BasePF" + g + "_" + std::to_string(i + 1), &holder,
                                        {-0.2f + 0.2f * static_cast<float>(i), 0.0f, 0.0f});
            fuse.SetTag("BasePF" + g);
            AddLook(fuse, MeshShape::Box, {0.04f, 0.09f, 0.03f}, palette.fuse);
            AddTrigger<engine::BoxVolume>(fuse, Vec3(0.06f, 0.1f, 0.05f));
            panel.fuseLevers[static_cast<std::size_t>(group * 3 + i)] = &fuse;
        }
    }
    return panel;
}

// The room; returns the floor's tool return, which the tools are wired into.
Suelo& AddRoom(Scene& scene, const Palette& palette) {
    SceneObject& floor = AddPart(scene, "Suelo", nullptr, {3.8f, 0.0f, 0.9f});
    const Vec3 floorSize{11.0f, 0.1f, 5.0f};
    const Vec3 floorCenter{0.0f, -0.05f, 0.0f};
    AddLook(floor, MeshShape::Box, floorSize, palette.floor, floorCenter);
    AddSolid(floor, floorSize, floorCenter);
    Suelo& toolReturn = floor.AddComponent<Suelo>();

    // The wall guard on the trainee's head reacts to the tag.
    const auto wall = [&](std::string name, const Vec3& position, const Vec3& size) {
        SceneObject& part = AddPart(scene, std::move(name), nullptr, position);
        part.SetTag("Pared");
        AddLook(part, MeshShape::Box, size, palette.wall);
        AddSolid(part, size);
    };
    wall("ParedFondo", {3.8f, 1.5f, -1.65f}, {11.0f, 3.0f, 0.1f});
    wall("ParedIzquierda", {-1.75f, 1.5f, 0.9f}, {0.1f, 3.0f, 5.0f});
    wall("ParedDerecha", {9.35f, 1.5f, 0.9f}, {0.1f, 3.0f, 5.0f});
    wall("ParedFrontal", {3.8f, 1.5f, 3.45f}, {11.0f, 3.0f, 0.1f});

    SceneObject& sun = AddPart(scene, "LuzDireccional", nullptr, {3.8f, 3.0f, 2.0f});
    sun.SetRotation(engine::LookRotation({0.3f, -1.0f, -0.5f}));
    sun.AddComponent<engine::Light>(engine::LightKind::Directional, Color::White(), 0.6f);
    const std::array<Vec3, 3> ceiling{Vec3{1.8f, 2.8f, 0.6f}, Vec3{4.2f, 2.8f, 0.6f}, Vec3{7.1f, 2.8f, 0.6f}};
    for (std::size_t i = 0; i < ceiling.size(); ++i) {
        SceneObject& lamp = AddPart(scene, "LuzTecho" + std::to_string(i + 1), nullptr, ceiling[i]);
        lamp.AddComponent<engine::Light>(engine::LightKind::Point, Color{1.0f, 0.97f, 0.9f, 1.0f}, 1.0f,
                                         6.0f);
    }
    return toolReturn;
}

// A tool the trainee carries: a dynamic body whose one solid volume both meets the targets and lands on
// the floor, tagged "Suelo" so that the floor sends it home, and made to fall again when let go.
SceneObject& AddTool(Scene& scene, SceneObject& holder, std::string name, const Vec3& home,
                     const Vec3& volumeSize, const Vec3& volumeCenter, float mass) {
    SceneObject& tool = AddPart(scene, std::move(name), &holder, home);
    tool.SetTag("Suelo");
    AddSolid(tool, volumeSize, volumeCenter);
    auto& body = tool.AddComponent<engine::RigidBody>();
    body.mass = mass;
    auto& events = tool.AddComponent<XRInteractionEvents>();
    events.rb = body;
    tool.AddComponent<engine::Grabbable>().BindRelease(events, &XRInteractionEvents::OnDegrab);
    return tool;
}

// The lever and the two keys at their home positions, resting on the bench.
Tools AddTools(Scene& scene, const Palette& palette, Suelo& toolReturn) {
    Tools tools;
    SceneObject& bench = AddPart(scene, "BancoHerramientas", nullptr, kBenchCenter);
    AddLook(bench, MeshShape::Box, kBenchSize, palette.cabinet);
    AddSolid(bench, kBenchSize);

    SceneObject& holder = AddPart(scene, "Herramientas", nullptr, Vec3(0.0f));
    tools.holder = &holder;

    // The origin is the end that engages a socket, a coupling block that stands on the bench; the crank
    // arm lies flat. Turned a quarter about z, the block's local x is up.
    const float leverBlock = 2.0f * (toolReturn.posLever.y - kBenchTop);
    const Vec3 blockSize{leverBlock, 0.05f, 0.08f};
    const Vec3 blockCenter{0.0f, 0.0f, 0.02f};
    SceneObject& lever = AddTool(scene, holder, "Palanca", toolReturn.posLever, blockSize, blockCenter, 1.5f);
    lever.SetRotation(engine::Euler(0.0f, 0.0f, 90.0f));
    AddLook(lever, MeshShape::Box, blockSize, palette.lever, blockCenter);
    AddLook(lever, MeshShape::Box, {0.03f, 0.4f, 0.03f}, palette.lever, {0.0f, 0.2f, 0.14f});
    tools.lever = &lever;

    // Each key's bow stands upright on the bench, its blade pointing away from the trainee.
    const auto key = [&](std::string name, const Vec3& home) -> SceneObject& {
        const Vec3 bow{0.03f, 2.0f * (home.y - kBenchTop), 0.03f};
        SceneObject& part = AddTool(scene, holder, std::move(name), home, bow, Vec3(0.0f), 0.1f);
        AddLook(part, MeshShape::Box, bow, palette.key);
        AddLook(part, MeshShape::Box, {0.008f, 0.012f, 0.05f}, palette.key, {0.0f, 0.0f, -0.04f});
        return part;
    };
    tools.key1 = &key("Llave1", toolReturn.posKey1);
    tools.key2 = &key("Llave2", toolReturn.posKey2);

    toolReturn.lever = lever;
    toolReturn.key1 = *tools.key1;
    toolReturn.key2 = *tools.key2;
    return tools;
}

// The trainee: the rig's root walks with the left thumbstick, the head carries the main camera and the
// wall guard, each hand touches (SwitchOnOff), grabs with its grip, animates and aims a ray.
Rig AddRig(Scene& scene, const Palette& palette) {
    Rig rig;
    SceneObject& root = AddPart(scene, "Jugador", nullptr, kRigPosition);
    root.SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    rig.root = &root;

    SceneObject& head = AddPart(scene, "CamaraPrincipal", &root, kEyes);
    head.LookAt({kRigPosition.x, 1.2f, kFrontZ});
    head.AddComponent<engine::Camera>();
    head.AddComponent<engine::HeadTrackingDriver>();
    auto& headVolume = AddTrigger<engine::SphereVolume>(head, kHeadRadius);
    headVolume.hitByRays = false;
    head.AddComponent<Pared>();
    rig.head = &head;

    auto& walk = root.AddComponent<engine::ContinuousMoveProvider>();
    walk.moveX.name = "LeftThumbstickX";
    walk.moveY.name = "LeftThumbstickY";
    walk.head = head;

    const std::array<std::tuple<const char*, const char*, Vec3>, 2> sides{
        {{"ManoIzquierda", "Left", kLeftHandRest}, {"ManoDerecha", "Right", kRightHandRest}}};
    std::array<engine::RayInteractor*, 2> rays{};
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const auto& [name, side, rest] = sides[i];
        const std::string s = side;
        SceneObject& hand = AddPart(scene, name, &root, rest);
        hand.AddComponent<engine::TrackedHand>().device.name = s + "Hand";
        AddLook(hand, MeshShape::Sphere, Vec3(2.0f * kHandRadius), palette.hand);
        // Rays start inside the hand: it must not stop them.
        AddTrigger<engine::SphereVolume>(hand, kHandRadius).hitByRays = false;
        auto& pose = hand.AddComponent<AnimateHandOnInput>();
        pose.pinchAnimationAction.name = s + "Pinch";
        pose.gripAnimationAction.name = s + "Grip";
        pose.handAnimator = hand.AddComponent<engine::Animator>();
        hand.AddComponent<engine::GrabInteractor>().grabAction.name = s + "Grip";
        hand.AddComponent<SwitchOnOff>();
        rays[i] = &hand.AddComponent<engine::RayInteractor>();
        rig.hands[i] = &hand;
    }
    auto& teleport = root.AddComponent<ActivateTeleportationRay>();
    teleport.leftRay = *rays[0];
    teleport.rightRay = *rays[1];
    return rig;
}

void WireGameManager(GameManager& manager, const Palette& palette,
                     const std::array<Cabin, kCabinCount>& cabins, const TransformerCell& cell,
                     const LowVoltagePanel& panel, SceneObject& voltage, engine::TextLabel& missionText) {
    manager.on = palette.breakerOn;
    manager.off = palette.breakerOff;
    manager.missionText = missionText;

    const std::array<engine::Ref<SceneObject> GameManager::*, 12> fuses{
        &GameManager::pfg,  &GameManager::pfg2,  &GameManager::pfg3,  &GameManager::pfg4,
        &GameManager::pfg5, &GameManager::pfg6,  &GameManager::pfg7,  &GameManager::pfg8,
        &GameManager::pfg9, &GameManager::pfg10, &GameManager::pfg11, &GameManager::pfg12};
    for (std::size_t i = 0; i < fuses.size(); ++i) {
        manager.*fuses[i] = panel.fuseLevers[i];
    }

    manager.dis = cabins[0].breaker;
    manager.dis2 = cabins[1].breaker;
    manager.dis3 = cabins[2].breaker;
    manager.dis4 = cabins[3].breaker;
    manager.cel1SecOpen = cabins[0].secOpen;
    manager.cel2SecOpen = cabins[1].secOpen;
    manager.cel3SecOpen = cabins[2].secOpen;
    manager.cel4SecOpen = cabins[3].secOpen;
    manager.cel1SecClose = cabins[0].secClose;
    manager.cel2SecClose = cabins[1].secClose;
    manager.cel3SecClose = cabins[2].secClose;
    manager.cel4SecClose = cabins[3].secClose;
    manager.cel1GroundOpen = cabins[0].groundOpen;
    manager.cel2GroundOpen = cabins[1].groundOpen;
    manager.cel3GroundOpen = cabins[2].groundOpen;
    manager.cel4GroundOpen = cabins[3].groundOpen;
    manager.cel1GroundClose = cabins[0].groundClose;
    manager.cel2GroundClose = cabins[1].groundClose;
    manager.cel3GroundClose = cabins[2].groundClose;
    manager.cel4GroundClose = cabins[3].groundClose;
    manager.cerradura1 = cabins[0].lock;
    manager.cerradura2 = cabins[1].lock;
    manager.cerradura3 = cabins[2].lock;
    manager.cerradura4 = cabins[3].lock;
    manager.cerradura5 = panel.lock;
    manager.aut = panel.generalBreaker;
    manager.cerradura6 = cell.lock;
    manager.voltage = voltage;
    manager.automaticRender = *panel.pilot;
}

void WireLever(Lever& component, SceneObject& lever, const std::array<Cabin, kCabinCount>& cabins,
               GameManager& manager) {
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
void WireKeys(Key1& key1, Key2& key2, const Tools& tools, const std::array<Cabin, kCabinCount>& cabins,
              const TransformerCell& cell, const LowVoltagePanel& panel, GameManager& manager) {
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

void WireHands(const Rig& rig, const Palette& palette, const LowVoltagePanel& panel,
               const VoltageCheck& check, engine::TextLabel& missionText, GameManager& manager) {
    for (SceneObject* hand : rig.hands) {
        SwitchOnOff& touch = hand->GetComponent<SwitchOnOff>().Get();
        touch.materialOFF = palette.breakerOff;
        touch.automaticRenderer = panel.generalBreaker->GetComponent<engine::Renderer>();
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
void AddArrows(Scene& scene, const Palette& palette, const GameManager& manager, const Tools& tools,
               SceneObject& trainee) {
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
    SceneObject& arrows = AddPart(scene, "Flechas", nullptr, Vec3(0.0f));
    for (int k = 0; k < kArrowCount; ++k) {
        const SceneObject& element = marked[static_cast<std::size_t>(k)]->Get();
        SceneObject& arrow =
            AddPart(scene, "Flecha" + std::to_string(k + 1), &arrows, element.Position() + kArrowOffset);
        arrow.SetTag("Flecha");
        AddLook(arrow, MeshShape::Capsule, {0.04f, 0.12f, 0.04f}, palette.arrow);
        arrow.AddComponent<ControlFlecha>().jugador = trainee;
    }
    for (const SceneObject* tool : {tools.key1, tools.key2, tools.lever}) {
        SceneObject& arrow = AddPart(scene, "F" + tool->Name(), &arrows, tool->Position() + kUpOneTenth);
        AddLook(arrow, MeshShape::Capsule, {0.03f, 0.08f, 0.03f}, palette.arrow);
        arrow.AddComponent<ControlFlecha>().jugador = trainee;
    }
}

}  // namespace

void BuildOfflineScene(Scene& scene) {
    const Palette palette = MakePalette();
    Suelo& toolReturn = AddRoom(scene, palette);

    std::array<Cabin, kCabinCount> cabins;
    for (int n = 1; n <= kCabinCount; ++n) {
        cabins[static_cast<std::size_t>(n - 1)] = AddCabin(scene, palette, n);
    }
    const VoltageCheck voltage = AddVoltageCheckPoint(scene, palette, *cabins[3].body);
    const TransformerCell cell = AddTransformerCell(scene, palette);
    const LowVoltagePanel panel = AddLowVoltagePanel(scene, palette);

    SceneObject& text = AddPart(scene, "TextoMision", nullptr, Vec3(0.0f));
    auto& missionText = text.AddComponent<engine::TextLabel>();
    missionText.fontSize = 28.0f;

    SceneObject& managerObject = AddPart(scene, "GameManager", nullptr, Vec3(0.0f));
    auto& manager = managerObject.AddComponent<GameManager>();
    WireGameManager(manager, palette, cabins, cell, panel, *voltage.point, missionText);

    const Tools tools = AddTools(scene, palette, toolReturn);
    WireLever(tools.lever->AddComponent<Lever>(), *tools.lever, cabins, manager);
    WireKeys(tools.key1->AddComponent<Key1>(), tools.key2->AddComponent<Key2>(), tools, cabins, cell, panel,
             manager);

    const Rig rig = AddRig(scene, palette);
    WireHands(rig, palette, panel, voltage, missionText, manager);

    AddArrows(scene, palette, manager, tools, *rig.head);
}

}  // namespace maniobra
