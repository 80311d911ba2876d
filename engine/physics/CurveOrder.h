#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A point's place along a space-filling curve (the Z-order curve, 10 bits an axis) through the cube
// around a set of points, with the point's index in that set.
struct CurveKey {
    std::uint32_t code;
    std::uint32_t index;
};

// The points sorted along the curve: points near each other come near each other in the list. Equal
// codes keep the points' own order, so the result depends on the points alone.
std::vector<CurveKey> CurveOrder(const std::vector<Vec3>& points);

// Where a run [first, last) of sorted keys (two or more) splits in two: at the highest bit in which its
// first and last codes differ, so each side covers its own cell of space; at the middle when the codes
// are all equal.
std::size_t CurveSplit(const std::vector<CurveKey>& keys, std::size_t first, std::size_t last);

}  // namespace engine
