/*
 * Pins down the conventions of the math helpers: angle units, the order of Euler turns, which way
 * positive angles turn, and how edge inputs are handled. Rotations are compared by the angle
 * between them or through ExpectQuat, because one rotation can be written in several ways.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectQuat(const Quat& q, float x, float y, float z, float w, float eps = 1e-5f) {
    // q and -q are the same rotation.
    const float sign = (q.x * x + q.y * y + q.z * z + q.w * w) < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(q.x * sign, x, eps);
    EXPECT_NEAR(q.y * sign, y, eps);
    EXPECT_NEAR(q.z * sign, z, eps);
    EXPECT_NEAR(q.w * sign, w, eps);
}

struct EulerCase {
    Vec3 degrees;
    float x, y, z, w;
};

TEST(MathTest, EulerDegreesComposeYThenXThenZ) {
    // The third case fixes the order: yaw 90 times pitch -90 gives z = +0.5, while the reverse
    // product would give -0.5.
    const EulerCase cases[] = {
        {{0, 0, 40}, 0, 0, 0.342020f, 0.939693f},
        {{0, 0, 125}, 0, 0, 0.887011f, 0.461749f},
        {{-90, 90, 0}, -0.5f, 0.5f, 0.5f, 0.5f},
        {{90, 90, 90}, 0.707107f, 0, 0, 0.707107f},
        {{0, 0, 0}, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z);
        ExpectQuat(Euler(c.degrees), c.x, c.y, c.z, c.w);
    }
}

TEST(MathTest, RadiansTripleIsNotDegrees) {
    // 40 taken as radians is about 131.83 degrees about z.
    const Quat q = EulerRadians(0, 0, 40.0f);
    // 40 radians is about 2291.83 degrees; less six full turns of 360 that leaves 131.83.
    EXPECT_NEAR(AngleBetween(q, Identity()), 131.83f, 1e-2f);
    ExpectQuat(q, 0, 0, std::sin(20.0f), std::cos(20.0f));
}

TEST(MathTest, PositiveYawTurnsRightAndPositivePitchTiltsDown) {
    const Vec3 yawed = Euler(0, 90, 0) * kForward;
    EXPECT_NEAR(yawed.x, 1.0f, 1e-6f);
    EXPECT_NEAR(yawed.z, 0.0f, 1e-6f);
    const Vec3 pitched = Euler(30, 0, 0) * kForward;
    // A pitch of 30 gives y = -sin(30) = -0.5, so the bound leaves a little room for rounding.
    EXPECT_LT(pitched.y, -0.49f);
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{10, 20, 30}, {-45, 200, 5}, {80, -30, 170}};
    for (const Vec3& c : cases) {
        const Quat q = Euler(c);
        // Compares rotations, not triples, since a yaw of 200 may rightly come back as -160.
        EXPECT_LT(AngleBetween(Euler(EulerAngles(q)), q), 1e-2f);
    }
}

TEST(MathTest, SlerpClampsItsFactor) {
    const Quat a = Identity();
    const Quat b = Euler(0, 90, 0);
    EXPECT_LT(AngleBetween(Slerp(a, b, -1.0f), a), 1e-3f);
    // Unclamped, a factor of 2 would go on to 180 degrees instead of stopping at b.
    EXPECT_LT(AngleBetween(Slerp(a, b, 2.0f), b), 1e-3f);
    EXPECT_NEAR(AngleBetween(Slerp(a, b, 0.5f), a), 45.0f, 1e-2f);
}

TEST(MathTest, LookRotationMapsForwardAndKeepsUp) {
    const Vec3 dir = glm::normalize(Vec3(1, 0, 1));
    const Quat q = LookRotation(dir);
    const Vec3 f = q * kForward;
    const Vec3 u = q * kUp;
    EXPECT_NEAR(glm::length(f - dir), 0.0f, 1e-5f);
    // The direction is level, so up can stay exactly vertical.
    EXPECT_NEAR(u.y, 1.0f, 1e-5f);
    // A zero vector has no direction and gives the identity.
    EXPECT_LT(AngleBetween(LookRotation(Vec3(0)), Identity()), 1e-4f);
    // Straight up still gives a valid rotation.
    EXPECT_NEAR(glm::length((LookRotation(kUp) * kForward) - kUp), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
