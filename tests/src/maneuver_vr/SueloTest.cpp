#include "src/maneuver_vr/Suelo.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereVolume.h"
#include "engine/scene/Scene.h"
#include "support/Compare.h"

namespace maniobra {
namespace {

using engine::Euler;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using testing_support::NearPoint;
using testing_support::SameRotation;
using testing_support::TestWorld;

// The floor, and the three tools under a moved and turned holder, each floating away from home without
// gravity: the lever kinematic (as after a snap), key 1 drifting, key 2 at rest.
struct FloorScene {
    Suelo* floor = nullptr;
    SceneObject* lever = nullptr;
    SceneObject* key1 = nullptr;
    SceneObject* key2 = nullptr;
    const Quat turned = Euler(10.0f, 20.0f, 30.0f);

    void Build(engine::Scene& s) {
        SceneObject& ground = s.CreateObject("Suelo");
        ground.AddComponent<engine::BoxVolume>(Vec3(20.0f, 0.2f, 20.0f)).center = {0.0f, -0.1f, 0.0f};
        floor = &ground.AddComponent<Suelo>();

        SceneObject& holder = s.CreateObject("Herramientas");
        holder.SetPosition({2.0f, 1.0f, -1.0f});
        holder.SetRotation(Euler(0.0f, 90.0f, 0.0f));
        const auto tool = [&](const char* name, const Vec3& at) -> SceneObject* {
            SceneObject& t = s.CreateObject(name, &holder);
            t.SetTag("Suelo");
            t.SetPosition(at);
            t.SetRotation(turned);
            t.AddComponent<engine::BoxVolume>(Vec3(0.05f));
            t.AddComponent<engine::RigidBody>().useGravity = false;
            return &t;
        };
        lever = tool("Palanca", {5.0f, 3.0f, 5.0f});
        lever->GetComponent<engine::RigidBody>()->SetKinematic(true);
        key1 = tool("Llave1", {-5.0f, 3.0f, 5.0f});
        key1->GetComponent<engine::RigidBody>()->SetVelocity({0.5f, 0.0f, 0.0f});
        key2 = tool("Llave2", {5.0f, 3.0f, -5.0f});
        floor->lever = *lever;
        floor->key1 = *key1;
        floor->key2 = *key2;
    }

    // A body that falls onto the floor far from the tools.
    static void Drop(engine::Scene& s, bool solid) {
        SceneObject& ball = s.CreateObject("Pelota");
        ball.SetPosition({-8.0f, 0.5f, -8.0f});
        auto& volume = ball.AddComponent<engine::SphereVolume>(0.1f);
        volume.isTrigger = !solid;
        ball.AddComponent<engine::RigidBody>();
    }
};

struct SueloTest : ::testing::Test {
    FloorScene scene;
    TestWorld world{[this](engine::Scene& s) { scene.Build(s); }};

    // Steps until the lever is home or a second has passed; true if it got home.
    bool StepUntilLeverHome() {
        for (int i = 0; i < 60; ++i) {
            world.Step();
            if (NearPoint(scene.lever->LocalPosition(), scene.floor->posLever)) return true;
        }
        return false;
    }
};

TEST_F(SueloTest, AnyBodyLandingOnTheFloorSendsEveryTaggedToolHomeKeepingItsMotion) {
    scene.key2->SetTag("Untagged");
    const Vec3 key2Before = scene.key2->Position();
    FloorScene::Drop(world.Scene(), true);
    ASSERT_TRUE(StepUntilLeverHome());

    // Home is relative to the tool's parent; nothing else of the tool changes.
    EXPECT_TRUE(NearPoint(scene.key1->LocalPosition(), scene.floor->posKey1));
    for (SceneObject* tool : {scene.lever, scene.key1})
        EXPECT_TRUE(SameRotation(tool->Rotation(), scene.turned));
    EXPECT_TRUE(scene.lever->GetComponent<engine::RigidBody>()->IsKinematic());
    const engine::RigidBody& drifting = scene.key1->GetComponent<engine::RigidBody>().Get();
    EXPECT_EQ(drifting.Velocity(), Vec3(0.5f, 0.0f, 0.0f));
    // The untagged tool never moves.
    EXPECT_TRUE(NearPoint(scene.key2->Position(), key2Before));

    // It stays where it is put: kinematic, at home.
    world.Step(30);
    EXPECT_TRUE(NearPoint(scene.lever->LocalPosition(), scene.floor->posLever));
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(SueloTest, ABodyThatOnlyOverlapsTheFloorSendsNothingHome) {
    FloorScene::Drop(world.Scene(), false);
    EXPECT_FALSE(StepUntilLeverHome());
}

TEST_F(SueloTest, AnUnsetToolStopsTheReturnThereAndIsLogged) {
    scene.floor->key1 = nullptr;
    const Vec3 key2Before = scene.key2->Position();
    FloorScene::Drop(world.Scene(), true);
    ASSERT_TRUE(StepUntilLeverHome());
    EXPECT_TRUE(NearPoint(scene.key2->Position(), key2Before));
    EXPECT_EQ(world.Log().ErrorCount(), 1u);
}

}  // namespace
}  // namespace maniobra
