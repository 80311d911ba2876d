#pragma once
// Float-tolerant comparisons of rotations, points and colours.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace testing_support {

// The same rotation up to float rounding (q and -q are the same rotation). |dot| >= 1 - 1e-6 lets
// through turns up to about 0.16 degrees: the rounding of composed and slerped float rotations, a few
// float steps of the dot product, while a turn of a quarter of a degree fails.
inline ::testing::AssertionResult SameRotation(const engine::Quat& a, const engine::Quat& b) {
    if (std::abs(glm::dot(a, b)) >= 1.0f - 1e-6f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rotations differ by " << engine::AngleBetween(a, b) << " degrees";
}

// Points within `tolerance` scene units of each other (0.1 mm by default).
inline ::testing::AssertionResult NearPoint(const engine::Vec3& a, const engine::Vec3& b,
                                            float tolerance = 1e-4f) {
    if (glm::length(a - b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "points " << glm::length(a - b) << " apart";
}

inline ::testing::AssertionResult NearColor(const engine::Color& a, const engine::Color& b) {
    const float e = 1e-4f;
    if (std::abs(a.r - b.r) < e && std::abs(a.g - b.g) < e && std::abs(a.b - b.b) < e &&
        std::abs(a.a - b.a) < e) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r << ", " << b.g
           << ", " << b.b << ", " << b.a << ")";
}

}  // namespace testing_support
