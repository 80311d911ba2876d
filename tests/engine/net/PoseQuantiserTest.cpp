#include "engine/net/PoseQuantiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace engine;

// Poses anywhere in the range, rotations of every kind (each component the largest, of either sign)
// come back within the quantiser's bounds and with the original's sign.
TEST(PoseQuantiserTest, PosesComeBackWithinTheirBoundsAndSigns) {
    std::mt19937 random(19);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> place(-PoseQuantiser::kMaxCoordinate, PoseQuantiser::kMaxCoordinate);
    float worstPosition = 0.0f, worstComponent = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const Vec3 p = i % 2 ? Vec3(place(random), place(random), place(random))
                             : Vec3(unit(random), unit(random), unit(random)) * 10.0f;
        Quat q = glm::normalize(Quat(unit(random), unit(random), unit(random), unit(random)));
        if (i % 7 == 0) q = Quat(-1.0f, 0.0f, 0.0f, 0.0f);  // a component exactly 1, negative
        if (i % 11 == 0) q = glm::normalize(Quat(0.5f, -0.5f, 0.5f, -0.5f));  // four of the same size
        const std::optional<QuantisedPose> pose = PoseQuantiser::Quantise(p, q);
        ASSERT_TRUE(pose);
        ASSERT_TRUE(PoseQuantiser::InRange(*pose));
        const Vec3 back = PoseQuantiser::Position(*pose);
        const Quat turn = PoseQuantiser::Rotation(*pose);
        for (int k = 0; k < 3; ++k) {
            // Far out a float itself is coarser than a step: the bound is half a step or one float step.
            const float ulp = std::nextafter(std::fabs(p[k]), std::numeric_limits<float>::infinity()) - std::fabs(p[k]);
            worstPosition = std::max(worstPosition, std::fabs(back[k] - p[k]) - ulp);
        }
        for (int k = 0; k < 4; ++k)
            worstComponent = std::max(worstComponent, std::fabs(turn[k] - q[k]));
    }
    EXPECT_LE(worstPosition, 0.5f * PoseQuantiser::kPositionStep);
    EXPECT_LT(worstComponent, 3.0e-6f);
}

TEST(PoseQuantiserTest, WhatCannotCrossTheNetworkIsNotQuantised) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float past = PoseQuantiser::kMaxCoordinate * 1.001f;
    const struct {
        const char* name;
        Vec3 position;
        Quat rotation;
    } cases[] = {
        {"past the range", {0.0f, past, 0.0f}, Quat(1, 0, 0, 0)},
        {"before the range", {-past, 0.0f, 0.0f}, Quat(1, 0, 0, 0)},
        {"infinite position", {0.0f, 0.0f, inf}, Quat(1, 0, 0, 0)},
        {"NaN position", {nan, 0.0f, 0.0f}, Quat(1, 0, 0, 0)},
        {"zero rotation", {0.0f, 0.0f, 0.0f}, Quat(0, 0, 0, 0)},
        {"NaN rotation", {0.0f, 0.0f, 0.0f}, Quat(nan, 0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(PoseQuantiser::Quantise(c.position, c.rotation)) << c.name;
    EXPECT_TRUE(PoseQuantiser::Quantise(Vec3(PoseQuantiser::kMaxCoordinate), Quat(1, 0, 0, 0)));
}
