#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"

namespace testing_support {

// The same rotation up to float rounding (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(const engine::Quat& a, const engine::Quat& b) {
    if (std::abs(glm::dot(a, b)) >= 1.0f - 1e-6f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rotations differ by " << engine::AngleBetween(a, b) << " degrees";
}

}  // namespace testing_support
