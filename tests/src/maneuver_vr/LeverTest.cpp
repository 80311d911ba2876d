/*
 * Moves a lever into tagged target points and checks the whole reaction: placement beside its
 * parent, a kinematic body, timed turns of the lever and of one cabin's indicator, and an advance
 * of the sequencer. The scene is filled during the construction of the TestWorld, and a meeting is
 * staged by enabling a point and moving the lever there before a step. The later tests repeat a
 * meeting or take a reference away, which shows the order of the actions: those before the failing
 * one stay done, and the sequencer is reached last.
 */
#include "src/maneuver_vr/Lever.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "src/maneuver_vr/GameManager.h"
#include "support/Compare.h"
#include "support/IdleSequencer.h"

namespace maniobra {
namespace {

using engine::Euler;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using testing_support::SameRotation;
using testing_support::TestWorld;

// Where the fixture puts each snap position: posLeverN = (N, 0.5, -N), relative to the lever's parent.
Vec3 SnapPosition(int n) { return {static_cast<float>(n), 0.5f, -static_cast<float>(n)}; }

// Indicators start turned away from every target, so each turn shows.
const Quat kIndicatorStart = Euler(0.0f, 0.0f, 200.0f);

// The resting step of the idle sequencer; tests count advances from it, so two operations give
// kEnd + 2.
constexpr int kEnd = GameManager::kLastStep;

// The lever under a translated holder, the four cabins' indicators, the sixteen lever target points, and
// the sequencer that the lever reports to, which switches the points off after each advance.
struct LeverScene {
    // These pointers are set by Build and do not own anything; the objects belong to the scene and
    // are gone once the world is.
    Lever* lever = nullptr;
    SceneObject* tool = nullptr;
    GameManager* manager = nullptr;
    std::array<SceneObject*, 4> indicators{};

    void Build(engine::Scene& s) {
        manager = &testing_support::AddIdleSequencer(s);

        SceneObject& holder = s.CreateObject("Herramientas");
        // Snap positions are relative to this holder, so its offset exposes a mix-up with world
        // coordinates: local (2, 0.5, -2) is (12, 0.5, -2) in the world.
        holder.SetPosition({10.0f, 0.0f, 0.0f});
        tool = &s.CreateObject("Palanca", &holder);
        tool->SetLocalPosition({0.0f, 3.0f, 0.0f});
        tool->AddComponent<engine::BoxVolume>(Vec3(0.05f)).isTrigger = true;
        tool->AddComponent<engine::RigidBody>().useGravity = false;
        lever = &tool->AddComponent<Lever>();
        lever->lever = *tool;
        lever->gameManager = *manager;
        // Pointers to members let one loop fill the eight fields. Their order matters, since
        // element i receives snap position i + 1: posLever gets (1, 0.5, -1) and posLever8 gets
        // (8, 0.5, -8).
        const std::array<Vec3 Lever::*, 8> snaps{&Lever::posLever,  &Lever::posLever2, &Lever::posLever3,
                                                 &Lever::posLever4, &Lever::posLever5, &Lever::posLever6,
                                                 &Lever::posLever7, &Lever::posLever8};
        for (std::size_t i = 0; i < snaps.size(); ++i) {
            lever->*snaps[i] = SnapPosition(static_cast<int>(i) + 1);
        }

        const std::array<engine::Ref<SceneObject> Lever::*, 4> indicatorFields{
            &Lever::comprobador1, &Lever::comprobador2, &Lever::comprobador3, &Lever::comprobador4};
        for (std::size_t i = 0; i < indicators.size(); ++i) {
            // Each cabin's indicator hangs from its unrotated cabin.
            SceneObject& cabin = s.CreateObject("Cabina" + std::to_string(i + 1));
            cabin.SetPosition({static_cast<float>(i) * 2.0f, 5.0f, -3.0f});
            indicators[i] = &s.CreateObject("Comprobador" + std::to_string(i + 1), &cabin);
            // Sets the world rotation, which equals the local one because the cabin is not
            // rotated.
            indicators[i]->SetRotation(kIndicatorStart);
            lever->*indicatorFields[i] = *indicators[i];
        }

        // Paired by index with the tags below, so both lists must keep the same order: element 5
        // is cel2GroundClose and CloseGround2.
        const std::array<engine::Ref<SceneObject> GameManager::*, 16> points{
            &GameManager::cel1GroundOpen,  &GameManager::cel1GroundClose, &GameManager::cel1SecOpen,
            &GameManager::cel1SecClose,    &GameManager::cel2GroundOpen,  &GameManager::cel2GroundClose,
            &GameManager::cel2SecOpen,     &GameManager::cel2SecClose,    &GameManager::cel3GroundOpen,
            &GameManager::cel3GroundClose, &GameManager::cel3SecOpen,     &GameManager::cel3SecClose,
            &GameManager::cel4GroundOpen,  &GameManager::cel4GroundClose, &GameManager::cel4SecOpen,
            &GameManager::cel4SecClose};
        const std::array<const char*, 16> tags{"OpenGround",  "CloseGround",  "OpenSec",  "CloseSec",
                                               "OpenGround2", "CloseGround2", "OpenSec2", "CloseSec2",
                                               "OpenGround3", "CloseGround3", "OpenSec3", "CloseSec3",
                                               "OpenGround4", "CloseGround4", "OpenSec4", "CloseSec4"};
        for (std::size_t i = 0; i < points.size(); ++i) {
            SceneObject& point = s.CreateObject(std::string("Punto") + tags[i]);
            point.SetTag(tags[i]);
            // The points stand 2 apart on x, from 0 to 30, so their 0.2 boxes cannot touch and the
            // lever meets one at a time. It starts far below them, at y = 3.
            point.SetPosition({static_cast<float>(i) * 2.0f, 20.0f, 0.0f});
            point.AddComponent<engine::BoxVolume>(Vec3(0.2f)).isTrigger = true;
            manager->*points[i] = point;
        }
    }

    // Expects a tag from Build's list; unlike a search that may come up empty, the result is used
    // at once.
    SceneObject& Point(const std::string& tag) { return manager->GetScene().Find("Punto" + tag).Get(); }
    // Switches the point's volume on, as the sequencer does in the point's step, and moves the lever in.
    void Offer(SceneObject& point) {
        point.GetComponent<engine::ContactVolume>()->SetEnabled(true);
        // A world position, so the lever lands on the point whatever the holder's offset is.
        tool->SetPosition(point.Position());
    }
};

// The scene must be declared before the world: members are initialised in order, and the world's
// constructor already fills the scene through the captured pointer.
struct LeverTest : ::testing::Test {
    LeverScene scene;
    TestWorld world{[this](engine::Scene& s) { scene.Build(s); }};
};

// Every row builds its own scene and world, because an advanced sequencer, a kinematic lever and
// running turns would otherwise carry over to the next row. The fixture's own scene is left alone
// here.
TEST_F(LeverTest, EachOfTheSixteenTagsSnapsTurnsAndAdvances) {
    struct Row {
        const char* tag;
        // For cabin c the Sec points use 2c - 1 and the Ground points 2c, so CloseGround3 snaps to
        // posLever6.
        int snap;        // N of posLeverN
        float radians;   // snap angle about z
        // Opening ends at 90 and closing at 40, for both kinds of point and in each cabin.
        float leverEnd;  // degrees about z
        int cabin;
        // Opening brings the indicator to 40, closing a Ground point to 125 and closing a Sec
        // point to 0.
        float indicatorEnd;  // degrees about z
    };
    // Both angles are radians: 40 is the same turn as about 131.8 degrees, and 83.80789 the same
    // as about 121.8 degrees.
    constexpr float kCabin1Ground = 40.0f;
    constexpr float kOther = 83.80789f;
    const Row rows[] = {
        {"OpenGround", 2, kCabin1Ground, 90, 1, 40}, {"CloseGround", 2, kCabin1Ground, 40, 1, 125},
        {"OpenSec", 1, kOther, 90, 1, 40},           {"CloseSec", 1, kOther, 40, 1, 0},
        {"OpenGround2", 4, kOther, 90, 2, 40},       {"CloseGround2", 4, kOther, 40, 2, 125},
        {"OpenSec2", 3, kOther, 90, 2, 40},          {"CloseSec2", 3, kOther, 40, 2, 0},
        {"OpenGround3", 6, kOther, 90, 3, 40},       {"CloseGround3", 6, kOther, 40, 3, 125},
        {"OpenSec3", 5, kOther, 90, 3, 40},          {"CloseSec3", 5, kOther, 40, 3, 0},
        {"OpenGround4", 8, kOther, 90, 4, 40},       {"CloseGround4", 8, kOther, 40, 4, 125},
        {"OpenSec4", 7, kOther, 90, 4, 40},          {"CloseSec4", 7, kOther, 40, 4, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        LeverScene rowScene;
        TestWorld rowWorld{[&](engine::Scene& s) { rowScene.Build(s); }};
        rowWorld.Step();
        SceneObject& point = rowScene.Point(row.tag);
        rowScene.Offer(point);
        rowWorld.Step();

        EXPECT_EQ(rowScene.tool->LocalPosition(), SnapPosition(row.snap));
        EXPECT_TRUE(SameRotation(rowScene.tool->Rotation(), engine::EulerRadians(0.0f, 0.0f, row.radians)));
        EXPECT_TRUE(rowScene.tool->GetComponent<engine::RigidBody>()->IsKinematic());
        EXPECT_EQ(rowScene.manager->misionActual, kEnd + 1);
        EXPECT_FALSE(point.GetComponent<engine::ContactVolume>()->Enabled());

        // Gives the timed turns room to finish, so that the end rotations can be compared.
        rowWorld.StepSeconds(10.2f);
        EXPECT_TRUE(SameRotation(rowScene.tool->Rotation(), Euler(0.0f, 0.0f, row.leverEnd)));
        for (int cabin = 1; cabin <= 4; ++cabin) {
            // An operation may touch only its own cabin's indicator; the other three must still
            // stand at the start rotation.
            const Quat expected = cabin == row.cabin ? Euler(0.0f, 0.0f, row.indicatorEnd) : kIndicatorStart;
            EXPECT_TRUE(
                SameRotation(rowScene.indicators[static_cast<std::size_t>(cabin - 1)]->Rotation(), expected))
                << "indicator " << cabin;
        }
        EXPECT_EQ(rowWorld.Log().ErrorCount(), 0u);
    }
}

TEST_F(LeverTest, OtherTagsLeaveEverythingAsItWas) {
    world.Step();
    // Includes near misses of a valid tag: another case, a trailing space and a cabin number
    // beyond 4.
    const char* tags[] = {"Suelo", "Key1.1", "opensec", "OpenSec ", "OpenSec5", "Untagged"};
    for (const char* tag : tags) {
        SCOPED_TRACE(tag);
        SceneObject& other = world.Scene().CreateObject(std::string("Otro") + tag);
        other.SetTag(tag);
        // Clear of the target points, whose x starts at 0, so that only the tag under test is met.
        other.SetPosition({-20.0f, 0.0f, 0.0f});
        other.AddComponent<engine::BoxVolume>(Vec3(0.2f)).isTrigger = true;
        scene.tool->SetPosition(other.Position());
        world.Step(2);
        EXPECT_EQ(scene.tool->Position(), other.Position());
        EXPECT_TRUE(SameRotation(scene.tool->Rotation(), engine::Identity()));
        EXPECT_FALSE(scene.tool->GetComponent<engine::RigidBody>()->IsKinematic());
        EXPECT_EQ(scene.manager->misionActual, kEnd);
        EXPECT_EQ(world.engine.Routines().RunningCount(*scene.lever), 0u);
        world.Scene().Destroy(other);
        // Lets the destroyed object leave the world before the next one takes the same spot.
        world.Step();
    }
}

TEST_F(LeverTest, MeetingTheSamePointAgainRepeatsTheWholeOperation) {
    world.Step();
    SceneObject& point = scene.Point("OpenSec4");
    scene.Offer(point);
    world.Step();
    // Undone by hand so that the check at the end proves the second operation makes the body
    // kinematic again.
    scene.tool->GetComponent<engine::RigidBody>()->SetKinematic(false);
    // The step up here ends the first contact; without it the second offer would not be a new
    // meeting.
    scene.tool->SetPosition({0.0f, 30.0f, 0.0f});
    world.Step();
    scene.Offer(point);
    world.Step();
    // One advance for each of the two meetings.
    EXPECT_EQ(scene.manager->misionActual, kEnd + 2);
    EXPECT_EQ(scene.tool->LocalPosition(), SnapPosition(7));
    EXPECT_TRUE(scene.tool->GetComponent<engine::RigidBody>()->IsKinematic());
    // Both operations' turns of lever and indicator run side by side.
    EXPECT_EQ(world.engine.Routines().RunningCount(*scene.lever), 4u);
}

TEST_F(LeverTest, AMissingIndicatorStopsTheOperationBeforeTheAdvance) {
    // CloseGround4 belongs to cabin 4, so this is the indicator that the operation will need.
    scene.lever->comprobador4 = nullptr;
    world.Step();
    scene.Offer(scene.Point("CloseGround4"));
    world.Step();
    // Done before the failure: placed, kinematic, turning.
    EXPECT_EQ(scene.tool->LocalPosition(), SnapPosition(8));
    EXPECT_TRUE(scene.tool->GetComponent<engine::RigidBody>()->IsKinematic());
    EXPECT_EQ(scene.manager->misionActual, kEnd);
    ASSERT_EQ(world.Log().ErrorCount(), 1u);
    // A search that may match only at position 0 tests for a prefix, here the object and component
    // that failed.
    EXPECT_EQ(world.Log().Lines().back().text.rfind("Palanca/Lever: ", 0), 0u);

    // The lever's turn began before the failure and is not cancelled by it: it still reaches the
    // closing angle of 40 degrees, and no further error appears.
    world.StepSeconds(10.2f);
    EXPECT_TRUE(SameRotation(scene.tool->Rotation(), Euler(0.0f, 0.0f, 40.0f)));
    EXPECT_EQ(world.Log().ErrorCount(), 1u);
}

// The body is needed after the placement and before any turn starts. The lever therefore sits at
// posLever3 with no routine running, one error is logged and the sequencer stays put.
TEST_F(LeverTest, ALeverWithoutARigidBodyIsPlacedButDoesNotAdvance) {
    world.Scene().Destroy(scene.tool->GetComponent<engine::RigidBody>().Get());
    world.Step();
    scene.Offer(scene.Point("OpenSec2"));
    world.Step();
    EXPECT_EQ(scene.tool->LocalPosition(), SnapPosition(3));
    EXPECT_EQ(scene.manager->misionActual, kEnd);
    EXPECT_EQ(world.engine.Routines().RunningCount(*scene.lever), 0u);
    EXPECT_EQ(world.Log().ErrorCount(), 1u);
}

}  // namespace
}  // namespace maniobra
