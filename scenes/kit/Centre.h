#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "scenes/kit/CentreLayout.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneBuilder.h"

namespace maniobra::kit {

// The transformation centre's switchgear, as the eye sees it and as it stops a walker: four cabins in a
// row, the transformer cell and the low-voltage panel, every part at the one place the floor plan gives it
// (scenes/kit/CentreLayout.h). The prefab gives the parts that both exercises operate alike their trigger
// (cabin breakers, doors, fuse bases, the voltage indicator); tags, the other triggers and the exercise's
// components are the scene's, since each exercise finds and works its targets in its own way.

// How a cabin's doors are cut. The head-mounted trainee opens one door in front of each mechanism by hand
// ("PuertaSeccionador<n>", "PuertaTierra<n>"); the desktop trainee opens the cabin's one cable-compartment
// door with E ("PuertaCabina<n>").
enum class CabinDoors { PerMechanism, CableCompartment };

// Where the voltage presence indicator stands. The head-mounted procedure checks the absence of voltage on
// cabin 4 ("PuntoTension"); the desktop one on the transformer cell, before key 1 opens it ("PanelTension").
enum class VoltageCheckAt { Cabin4, TransformerCell };

struct CentreOptions {
    CabinDoors doors = CabinDoors::PerMechanism;
    VoltageCheckAt voltageCheck = VoltageCheckAt::Cabin4;
};

struct Cabin {
    engine::SceneObject* body = nullptr;
    // "Disyuntor<n>", with its trigger.
    engine::SceneObject* breaker = nullptr;
    // The indicator's needle "Comprobador<n>": it turns about z, 0 degrees with the disconnector closed.
    engine::SceneObject* indicator = nullptr;
    // "Cerradura<n>", a look.
    engine::SceneObject* lock = nullptr;
    // The lever's sockets "Seccionador<n>" and "Tierra<n>", looks.
    engine::SceneObject* disconnector = nullptr;
    engine::SceneObject* earthing = nullptr;
    // The doors, each with its trigger; their origin is the hinge, so they swing about their edge. Per
    // mechanism: the disconnector's, then the earthing switch's.
    std::vector<engine::SceneObject*> doors;
};

struct VoltageIndicator {
    // The indicator with its trigger; its only children are the three lamps.
    engine::SceneObject* point = nullptr;
    std::array<engine::SceneObject*, 3> lamps{};
};

struct TransformerCell {
    // "CeldaTransformador"; its first child is its lock.
    engine::SceneObject* body = nullptr;
    engine::SceneObject* lock = nullptr;
    // "Verja1", modelled lying (up is its local z): it stands at (-90, 0, 0).
    engine::SceneObject* gate = nullptr;
};

struct LowVoltagePanel {
    engine::SceneObject* body = nullptr;
    // "AutomaticoGeneral", tagged "Automatic", in the scene's breaker look.
    engine::SceneObject* generalBreaker = nullptr;
    engine::SceneObject* lock = nullptr;
    // "BasePF<g>_<i>", tagged "BasePF<g>", with their triggers: group by group, three bases each.
    std::array<engine::SceneObject*, 12> fuseBases{};
};

struct Centre {
    std::array<Cabin, layout::kCabinCount> cabins;
    TransformerCell cell;
    LowVoltagePanel panel;
    VoltageIndicator voltage;
};

Centre AddCentre(const SceneBuilder& b, const Palette& palette, const CentreOptions& options);

}  // namespace maniobra::kit
