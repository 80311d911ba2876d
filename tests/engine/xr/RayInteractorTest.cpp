/*
 * Checks that a ray from a hand finds the nearer of two walls, and misses when its reach is too
 * short or it points away.
 */
#include "engine/xr/RayInteractor.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using testing_support::TestWorld;

TEST(RayInteractorTest, HitsTheFirstVolumeAlongItsForwardWithinItsReach) {
    RayInteractor* ray = nullptr;
    TestWorld world([&](Scene& s) {
        for (float z : {3.0f, 6.0f}) {
            SceneObject& wall = s.CreateObject("Wall" + std::to_string(static_cast<int>(z)));
            wall.SetPosition({0.0f, 1.0f, z});
            wall.AddComponent<BoxVolume>(Vec3(2.0f, 2.0f, 0.2f));
        }
        SceneObject& hand = s.CreateObject("Hand");
        hand.SetPosition({0.0f, 1.0f, 0.0f});
        ray = &hand.AddComponent<RayInteractor>();
    });
    world.Step();
    auto hit = ray->Hit();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Wall3");
    // The wall at z = 3 is 0.2 thick, so its near face is at 2.9, and a reach of 2.5 ends short of
    // it.
    EXPECT_NEAR(hit->distance, 2.9f, 1e-3f);

    ray->maxDistance = 2.5f;
    EXPECT_FALSE(ray->Hit());
    // Restored so that the next miss is down to the direction alone.
    ray->maxDistance = 10.0f;
    ray->Object().SetRotation(Euler(0.0f, 180.0f, 0.0f));
    EXPECT_FALSE(ray->Hit());
}

}  // namespace
}  // namespace engine
