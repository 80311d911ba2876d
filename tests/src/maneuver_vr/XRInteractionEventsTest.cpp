/*
 * Plays one script with a simulated hand and a tool: pick up, lift, snap in place as a kinematic
 * body, let go. The tool must fall again when the release is bound to OnDegrab and the handler has
 * a body, and otherwise stay put. ReleaseScene builds the objects, HeightAfterSnapAndRelease plays
 * the script and returns the final height, and the tests differ in the binding and in rb.
 */
#include "src/maneuver_vr/XRInteractionEvents.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/SphereVolume.h"
#include "engine/scene/Scene.h"
#include "engine/xr/GrabInteractor.h"
#include "engine/xr/Grabbable.h"
#include "engine/xr/TrackedHand.h"

namespace maniobra {
namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

// A tracked hand and a tool on a table; the tool's release is bound to OnDegrab when asked.
struct ReleaseScene {
    SceneObject* tool = nullptr;
    XRInteractionEvents* events = nullptr;

    void Build(engine::Scene& s, bool bound) {
        SceneObject& table = s.CreateObject("Mesa");
        // The box is 1 high around y = 0.5, so the table top is at 1; the 0.05 tool cube starts at
        // 1.03 and rests with its centre at 1 + 0.025 = 1.025.
        table.AddComponent<engine::BoxVolume>(Vec3(2.0f, 1.0f, 2.0f)).center = {0.0f, 0.5f, 0.0f};
        SceneObject& hand = s.CreateObject("Mano");
        hand.SetPosition({0.0f, 3.0f, 0.0f});
        // The device and action names must equal those the script passes to the input, or the hand
        // neither moves nor grips.
        hand.AddComponent<engine::TrackedHand>().device.name = "RightHand";
        hand.AddComponent<engine::SphereVolume>(0.05f).isTrigger = true;
        hand.AddComponent<engine::GrabInteractor>().grabAction.name = "RightGrip";

        tool = &s.CreateObject("Llave1");
        tool->SetPosition({0.0f, 1.03f, 0.0f});
        tool->AddComponent<engine::BoxVolume>(Vec3(0.05f));
        auto& body = tool->AddComponent<engine::RigidBody>();
        events = &tool->AddComponent<XRInteractionEvents>();
        events->rb = body;
        auto& grab = tool->AddComponent<engine::Grabbable>();
        if (bound) grab.BindRelease(*events, &XRInteractionEvents::OnDegrab);
    }
};

// The trainee picks the tool up and lifts it; something snaps it (kinematic, placed); the trainee lets go.
float HeightAfterSnapAndRelease(TestWorld& world, ReleaseScene& scene) {
    engine::Input& input = world.engine.GetInput();
    world.Step(10);
    // The hand reaches the tool one frame before the grip closes, so the two already overlap when
    // the grab is asked for.
    input.SetDevicePose("RightHand", {scene.tool->Position(), engine::Identity()});
    world.Step();
    input.SetActionValue("RightGrip", 1.0f);
    world.Step();
    input.SetDevicePose("RightHand", {{0.0f, 1.5f, 0.5f}, engine::Identity()});
    world.Step();
    scene.tool->GetComponent<engine::RigidBody>()->SetKinematic(true);
    scene.tool->SetPosition({0.0f, 1.8f, 0.0f});
    world.Step();
    input.SetActionValue("RightGrip", 0.0f);
    // With gravity near 9.81, 0.3 seconds of fall cover about 0.44, taking the tool from 1.8 to
    // about 1.36, under the 1.5 the first test allows.
    world.StepSeconds(0.3f);
    return scene.tool->Position().y;
}

TEST(XRInteractionEventsTest, ReleasingASnappedToolMakesItFallAgain) {
    ReleaseScene scene;
    TestWorld world{[&](engine::Scene& s) { scene.Build(s, true); }};
    EXPECT_LT(HeightAfterSnapAndRelease(world, scene), 1.5f);
    EXPECT_FALSE(scene.tool->GetComponent<engine::RigidBody>()->IsKinematic());
    world.StepSeconds(1.0f);
    // Back on the table.
    EXPECT_NEAR(scene.tool->Position().y, 1.025f, 0.01f);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST(XRInteractionEventsTest, WithoutTheBindingASnappedToolStaysWhereItWasPut) {
    ReleaseScene scene;
    TestWorld world{[&](engine::Scene& s) { scene.Build(s, false); }};
    EXPECT_EQ(HeightAfterSnapAndRelease(world, scene), 1.8f);
    EXPECT_TRUE(scene.tool->GetComponent<engine::RigidBody>()->IsKinematic());
}

TEST(XRInteractionEventsTest, AReleaseWithNoBodySetChangesNothingAndIsLogged) {
    ReleaseScene scene;
    TestWorld world{[&](engine::Scene& s) { scene.Build(s, true); }};
    // The tool keeps its RigidBody component; just the handler's reference is emptied, so the body
    // stays kinematic at 1.8.
    scene.events->rb = nullptr;
    EXPECT_EQ(HeightAfterSnapAndRelease(world, scene), 1.8f);
    ASSERT_EQ(world.Log().ErrorCount(), 1u);
    EXPECT_EQ(world.Log().Lines().back().text, "Llave1/XRInteractionEvents: empty reference to RigidBody");
}

}  // namespace
}  // namespace maniobra
