/*
 * Checks that a Camera turns screen points into world rays and world points back into screen
 * points. Pixel y grows upwards, and the tests place one camera at a known pose and compare
 * against directions worked out by hand.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

namespace engine {
namespace {

using testing_support::TestWorld;

TEST(CameraTest, ScreenPointRaysSpanTheFieldOfView) {
    Camera* camera = nullptr;
    TestWorld world([&](Scene& s) {
        SceneObject& o = s.CreateObject("Eye");
        o.SetPosition({1, 2, 3});
        o.SetRotation(Euler(0, 90, 0));  // looking along +x
        camera = &o.AddComponent<Camera>();
        camera->fieldOfView = 90.0f;
    });
    const Vec2 screen(200, 100);
    const Ray centre = camera->ScreenPointToRay({100, 50}, screen);
    EXPECT_NEAR(glm::length(centre.origin - Vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(centre.direction - Vec3(1, 0, 0)), 0.0f, 1e-5f);
    const Ray top = camera->ScreenPointToRay({100, 100}, screen);
    // The field of view is vertical: half of 90 degrees lies above the centre, so y is sin 45.
    EXPECT_NEAR(top.direction.y, std::sqrt(0.5f), 1e-5f);  // 45 degrees up
    const Ray right = camera->ScreenPointToRay({200, 50}, screen);
    // The screen is twice as wide as high, so the edge direction is (1, 0, -2) before scaling, and
    // z is about -0.89.
    EXPECT_LT(right.direction.z, -0.8f);  // right of +x is -z
    EXPECT_EQ(Camera::Main(world.Scene()).Raw(), camera);
    camera->SetEnabled(false);
    EXPECT_FALSE(Camera::Main(world.Scene()).Live());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(CameraTest, WorldToScreenPointIsTheInverseOfTheScreenPointRay) {
    Camera* camera = nullptr;
    TestWorld world([&](Scene& s) {
        SceneObject& o = s.CreateObject("Eye");
        o.SetPosition({1, 2, 3});
        o.SetRotation(Euler(10, 200, 0));
        camera = &o.AddComponent<Camera>();
    });
    const Vec2 screen(1280, 720);
    for (const Vec2 pixel : {Vec2(640, 360), Vec2(0, 0), Vec2(1000, 100)}) {
        const Ray ray = camera->ScreenPointToRay(pixel, screen);
        // The distance of 4 is arbitrary, since each point along the ray falls on the same pixel.
        const Vec3 p = camera->WorldToScreenPoint(ray.origin + ray.direction * 4.0f, screen);
        EXPECT_NEAR(p.x, pixel.x, 1e-2f);
        EXPECT_NEAR(p.y, pixel.y, 1e-2f);
        EXPECT_GT(p.z, 0.0f);
    }
    // One unit behind the eye; the negative z tells such a point from one in front.
    const Vec3 behind = camera->WorldToScreenPoint(Vec3(1, 2, 3) - camera->Object().Forward(), screen);
    EXPECT_LT(behind.z, 0.0f);
}

}  // namespace
}  // namespace engine
