#pragma once
// The floor plan of the transformation centre and where each part sits on its unit, in scene units
// (metres); one set for every scene that shows the centre. The cabins stand in a row along x with their
// fronts facing +z, where the trainee stands; nothing is rotated, so the absolute rotations of levers and
// indicators read the same everywhere.
#include "engine/math/Math.h"

namespace maniobra::kit::layout {

constexpr int kCabinCount = 4;
constexpr float kFirstCabinX = 1.2f;
constexpr float kCabinSpacing = 1.2f;
constexpr float kFrontZ = -0.6f;
constexpr engine::Vec3 kCabinSize{1.0f, 2.2f, 0.8f};
constexpr engine::Vec3 kTransformerCellOrigin{6.3f, 0.0f, kFrontZ};
constexpr engine::Vec3 kCellSize{1.4f, 2.2f, 1.2f};
constexpr engine::Vec3 kPanelOrigin{7.9f, 0.0f, kFrontZ};
constexpr engine::Vec3 kPanelSize{1.0f, 1.4f, 0.25f};
constexpr float kPanelCentreHeight = 1.3f;

// The foot of cabin `number`'s front face (1 to 4).
constexpr engine::Vec3 CabinOrigin(int number) {
    return {kFirstCabinX + static_cast<float>(number - 1) * kCabinSpacing, 0.0f, kFrontZ};
}

// On a cabin's front face, from its origin. The breaker is where the head-mounted sequencer holds cabin 2's
// (its stored position), so every cabin has it there.
constexpr engine::Vec3 kBreakerPoint{0.0026f, 1.6914f, 0.0576f};
constexpr engine::Vec3 kIndicatorPoint{0.3f, 1.75f, 0.02f};
constexpr engine::Vec3 kLockPoint{-0.3f, 1.75f, 0.05f};
constexpr engine::Vec3 kDisconnectorSocket{-0.2f, 1.2f, 0.08f};
constexpr engine::Vec3 kEarthingSocket{0.2f, 1.2f, 0.08f};
constexpr engine::Vec3 kNumberPlatePoint{0.0f, 2.05f, 0.01f};
// Cabin 4's voltage presence indicator, where the head-mounted procedure checks it.
constexpr engine::Vec3 kCabinVoltagePoint{0.0f, 1.42f, 0.04f};

// On the transformer cell's front face.
constexpr engine::Vec3 kCellLockPoint{0.55f, 1.1f, 0.04f};
constexpr engine::Vec3 kCellGateHinge{-0.6f, 0.1f, 0.02f};
constexpr engine::Vec3 kCellVoltagePoint{0.45f, 1.55f, 0.03f};

// On the low-voltage panel's front face.
constexpr engine::Vec3 kGeneralBreakerPoint{-0.25f, 1.8f, 0.05f};
constexpr engine::Vec3 kPanelLockPoint{0.2f, 1.8f, 0.04f};

}  // namespace maniobra::kit::layout
