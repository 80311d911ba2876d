#pragma once
// The floor plan of the transformation centre, shared by the head-mounted and the desktop scenes, in scene
// units (metres). The cabins stand in a row along x with their fronts facing +z, where the trainee stands;
// nothing is rotated, so the absolute rotations of levers and indicators read the same everywhere.
#include "engine/math/Math.h"

namespace maniobra::layout {

constexpr float kFirstCabinX = 1.2f;
constexpr float kCabinSpacing = 1.2f;
constexpr float kFrontZ = -0.6f;
constexpr engine::Vec3 kCabinSize{1.0f, 2.2f, 0.8f};
constexpr engine::Vec3 kTransformerCellOrigin{6.3f, 0.0f, kFrontZ};
constexpr engine::Vec3 kPanelOrigin{7.9f, 0.0f, kFrontZ};

// The foot of cabin `number`'s front face (1 to 4).
constexpr engine::Vec3 CabinOrigin(int number) {
    return {kFirstCabinX + static_cast<float>(number - 1) * kCabinSpacing, 0.0f, kFrontZ};
}

}  // namespace maniobra::layout
