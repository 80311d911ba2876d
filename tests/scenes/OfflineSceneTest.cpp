/*
 * Checks the head-mounted exercise from its wiring up to a complete run of its 25 steps. One test
 * loads the scene through the build list; the others build it straight into a TestWorld, and each
 * of them leaves the main menu with Play before it looks at the running exercise. The tables from
 * StepTable.h drive the checks: StepTargets pairs each field of the sequencer with its tag, and
 * Steps gives the target to operate at each step. Progress is read from misionActual, which has to
 * rise by one for each target touched in order.
 */
#include "scenes/OfflineScene.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/ContactVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "scenes/BuildList.h"
#include "src/maneuver_vr/GameManager.h"
#include "src/maneuver_vr/Lever.h"
#include "src/maneuver_vr/Suelo.h"
#include "support/Compare.h"
#include "support/MainMenu.h"
#include "support/StepOperator.h"
#include "support/StepTable.h"

namespace maniobra {
namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using testing_support::SameRotation;
using testing_support::StepOperator;
using testing_support::Steps;
using testing_support::StepTarget;
using testing_support::StepTargets;
using testing_support::TargetNamed;
using testing_support::TestWorld;
using Target = engine::Ref<SceneObject> GameManager::*;

// Touched by hand (or, until the keys exist, by the stand-in hand).
const std::set<std::string, std::less<>> kHandTags{"Automatic", "Key2.4", "Disyuntor2", "Key2.2",
                                                   "Voltaje",   "Key1.1", "Key2.5"};

const Vec3 kAway{0.0f, 20.0f, 8.0f};

// The reference points into the scene, so it must not be kept past a reload.
GameManager& Sequencer(engine::Scene& scene) { return scene.FindComponent<GameManager>().Get(); }

TEST(OfflineSceneTest, TheBuildListOffersTheScene) {
    engine::Engine engine(BuildList(Build::Headset));
    ASSERT_TRUE(engine.LoadSceneNow("OfflineScene"));
    EXPECT_EQ(engine.ActiveScene().Name(), "OfflineScene");
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);  // after the head-mounted build's start scene, the lobby
    ASSERT_TRUE(testing_support::Play(engine.ActiveScene()));
    EXPECT_TRUE(engine.ActiveScene().FindComponent<GameManager>());
}

TEST(OfflineSceneTest, TheSceneProvidesWhatTheSequencerAndTheLeverExpect) {
    TestWorld world{BuildOfflineScene};
    engine::Scene& scene = world.Scene();
    ASSERT_TRUE(testing_support::Play(scene));
    GameManager& manager = Sequencer(scene);

    EXPECT_TRUE(manager.on);
    EXPECT_TRUE(manager.off);
    // Without this, the two checks above would pass even if both fields named the same thing.
    EXPECT_NE(manager.on, manager.off);
    ASSERT_TRUE(manager.missionText);
    ASSERT_TRUE(manager.automaticRender);
    EXPECT_FALSE(manager.automaticRender->Enabled());
    for (const StepTarget& target : StepTargets()) {
        // Each table entry holds a pointer to a member of GameManager, so a target added to
        // StepTargets is checked here with no change to this loop.
        const engine::Ref<SceneObject>& object = manager.*target.field;
        // This has to stop the test, as the next lines dereference the object.
        ASSERT_TRUE(object) << target.name;
        SCOPED_TRACE(object->Name());
        EXPECT_EQ(object->Tag(), target.tag);
        auto volume = object->GetComponent<engine::ContactVolume>();
        ASSERT_TRUE(volume);
        EXPECT_TRUE(volume->isTrigger);
        // Something visible is there to operate: the target, or the socket it belongs to.
        const bool visible = object->GetComponent<engine::Renderer>() ||
                             (object->Parent() && object->Parent()->GetComponent<engine::Renderer>());
        EXPECT_TRUE(visible);
    }
    for (Target sphere : {&GameManager::aut, &GameManager::cerradura4, &GameManager::cel4SecOpen}) {
        auto first = (manager.*sphere)->GetComponent<engine::ContactVolume>();
        EXPECT_EQ(first->Shape(), engine::VolumeShape::Sphere) << (manager.*sphere)->Name();
    }
    EXPECT_TRUE(manager.aut->GetComponent<engine::Renderer>());

    // No step has run since Play, and the look-up relies on that: once the world has been stepped,
    // "Flecha2" can no longer be found, as the next test shows.
    for (int k = 1; k <= 25; ++k) {
        auto arrow = scene.Find("Flecha" + std::to_string(k));
        ASSERT_TRUE(arrow) << k;
        EXPECT_EQ(arrow->Tag(), "Flecha");
        EXPECT_TRUE(arrow->GetComponent<engine::Renderer>());
    }

    SceneObject& palanca = scene.Find("Palanca").Get();
    Lever& lever = palanca.GetComponent<Lever>().Get();
    EXPECT_EQ(lever.lever, &palanca);
    EXPECT_EQ(lever.gameManager, &manager);
    ASSERT_TRUE(palanca.GetComponent<engine::RigidBody>());
    // Solid, so that it meets the target points and also lands on the floor.
    EXPECT_FALSE(palanca.GetComponent<engine::ContactVolume>()->isTrigger);
    const std::array<engine::Ref<SceneObject> Lever::*, 4> indicators{
        &Lever::comprobador1, &Lever::comprobador2, &Lever::comprobador3, &Lever::comprobador4};
    // Index i goes with the object numbered i + 1, so comprobador1 must be "Comprobador1"; two
    // indicators wired the wrong way round would fail.
    for (std::size_t i = 0; i < indicators.size(); ++i) {
        EXPECT_EQ(lever.*indicators[i], scene.Find("Comprobador" + std::to_string(i + 1)).TryGet());
    }
    // Each snap position is the operating point of its cabin's mechanism, where its target points are.
    const std::array<std::pair<engine::Vec3 Lever::*, Target>, 8> snaps{{
        {&Lever::posLever, &GameManager::cel1SecOpen},
        {&Lever::posLever2, &GameManager::cel1GroundOpen},
        {&Lever::posLever3, &GameManager::cel2SecOpen},
        {&Lever::posLever4, &GameManager::cel2GroundOpen},
        {&Lever::posLever5, &GameManager::cel3SecOpen},
        {&Lever::posLever6, &GameManager::cel3GroundOpen},
        {&Lever::posLever7, &GameManager::cel4SecOpen},
        {&Lever::posLever8, &GameManager::cel4GroundOpen},
    }};
    for (const auto& [snap, point] : snaps) {
        // The snap positions are in the frame of the lever's parent, the targets' positions in the
        // world's, so they are brought to one frame before they are compared.
        const Vec3 world = palanca.Parent()->TransformPoint(lever.*snap);
        EXPECT_LT(glm::length(world - (manager.*point)->Position()), 1e-5f) << (manager.*point)->Name();
    }

    EXPECT_TRUE(scene.Find("Suelo"));
    EXPECT_TRUE(scene.FindComponent<engine::Light>());
}

TEST(OfflineSceneTest, ItRunsHeadlessWithTheToolsAtRestAndOnlyTheFirstStepOpen) {
    TestWorld world{BuildOfflineScene};
    ASSERT_TRUE(testing_support::Play(world.Scene()));
    GameManager& manager = Sequencer(world.Scene());
    // The tools start where the floor sends them.
    const Suelo& floor = world.Scene().Find("Suelo")->GetComponent<Suelo>().Get();
    const std::array<std::pair<const char*, Vec3>, 3> homes{
        {{"Palanca", floor.posLever}, {"Llave1", floor.posKey1}, {"Llave2", floor.posKey2}}};
    // Nothing has been stepped yet, so the positions must match exactly. The same homes are
    // compared again after the run, then with a tolerance of 0.01 for what the physics does to
    // resting bodies.
    for (const auto& [tool, home] : homes) {
        SceneObject& object = world.Scene().Find(tool).Get();
        EXPECT_EQ(object.LocalPosition(), home) << tool;
        EXPECT_EQ(object.Tag(), "Suelo") << tool;
    }
    // A long run without input: the tools have time to settle or fall, and no step may complete by
    // itself.
    world.Step(600);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
    EXPECT_EQ(manager.missionText->text, "Mision: Apaga el automático general");
    EXPECT_TRUE(manager.aut->GetComponent<engine::ContactVolume>()->Enabled());
    EXPECT_FALSE(manager.cerradura4->GetComponent<engine::ContactVolume>()->Enabled());
    EXPECT_TRUE(world.Scene().Find("Flecha1"));
    EXPECT_FALSE(world.Scene().Find("Flecha2"));
    // On the bench, not fallen through it.
    for (const auto& [tool, home] : homes) {
        EXPECT_LT(glm::length(world.Scene().Find(tool)->LocalPosition() - home), 0.01f) << tool;
    }
    EXPECT_EQ(manager.misionActual, 0);
}

// The whole maneuver in the scene: the lever is carried into its target points, a stand-in hand does the
// touches and the key insertions.
TEST(OfflineSceneTest, TheWholeManeuverCanBeWorkedThrough) {
    // Filled in by the function below while the world is being constructed, so it has to be
    // declared first and can be used only after that.
    StepOperator* hand = nullptr;
    TestWorld world{[&](engine::Scene& s) {
        BuildOfflineScene(s);
        SceneObject& handObject = s.CreateObject("ManoDePrueba");
        handObject.SetPosition(kAway);
        handObject.AddComponent<engine::SphereVolume>(0.03f).isTrigger = true;
        hand = &handObject.AddComponent<StepOperator>();
        // The sequencer is found only because BuildOfflineScene has already run on this scene.
        hand->gameManager = Sequencer(s);
        // The loop below picks the carrier from this same set, so the hand and the loop agree on
        // which targets are touched by hand.
        hand->tags = kHandTags;
    }};
    ASSERT_TRUE(testing_support::Play(world.Scene()));
    GameManager& manager = Sequencer(world.Scene());
    SceneObject& palanca = world.Scene().Find("Palanca").Get();
    SceneObject& handObject = hand->Object();
    world.Step();

    // Step k is worked with misionActual at k and must leave it at k + 1: the first touch takes it
    // from 0 to 1, the last from 24 to 25. Both checks stop the test, since after a missed step
    // every later one would fail too.
    for (int k = 0; k < 25; ++k) {
        const SceneObject& target =
            (manager.*TargetNamed(Steps()[static_cast<std::size_t>(k)].operate).field).Get();
        SCOPED_TRACE("step " + std::to_string(k) + ", " + target.Name());
        ASSERT_EQ(manager.misionActual, k);
        // Arrows are compared with their targets for the first 13 steps only, "Flecha1" at k = 0
        // up to "Flecha13" at k = 12.
        if (k <= 12) {
            const SceneObject& arrow = world.Scene().Find("Flecha" + std::to_string(k + 1)).Get();
            EXPECT_LT(glm::length(arrow.Position() - target.Position()), 0.5f);
        }
        const bool byHand = kHandTags.contains(target.Tag());
        SceneObject& carrier = byHand ? handObject : palanca;
        carrier.SetPosition(target.Position());
        // The first step lets the carrier meet the target, the second runs with the hand already
        // withdrawn. The lever is not taken away, as its final place is checked at the end.
        world.Step();
        if (byHand) carrier.SetPosition(kAway);
        world.Step();
        ASSERT_EQ(manager.misionActual, k + 1);
    }
    EXPECT_EQ(manager.missionText->text, "SIMULACION COMPLETADA");

    // Gives movements still under way after the last step time to end before the poses are read.
    world.StepSeconds(10.5f);
    // Last operations: cabin 1, 2 and 4 disconnectors closed, the lever left in cabin 4's closing pose.
    for (const char* indicator : {"Comprobador1", "Comprobador2", "Comprobador4"}) {
        EXPECT_TRUE(SameRotation(world.Scene().Find(indicator)->Rotation(), engine::Identity())) << indicator;
    }
    // Rotations are compared through SameRotation because a quaternion and its negative stand for
    // the same turn.
    EXPECT_TRUE(SameRotation(palanca.Rotation(), engine::Euler(0.0f, 0.0f, 40.0f)));
    const Lever& lever = palanca.GetComponent<Lever>().Get();
    // posLever7 is the snap position at cel4SecOpen. The match is exact, so the lever must have
    // been held there during the whole wait and not have dropped.
    EXPECT_EQ(palanca.LocalPosition(), lever.posLever7);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
