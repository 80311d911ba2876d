/*
 * Checks how the head-mounted train mover follows a route: which waypoint comes next, when one
 * counts as reached, which speed a leg has and what the end of a ride resets. A route is given as
 * positions with tags, from which a scene with route, train, rider and walking is built. There is
 * no stop to walk into, so tests board by setting the rider's flag and starting the mover
 * directly. The first step stands the train on the route, so it has to come before a test places
 * the train itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/scene/Scene.h"
#include "src/train/PlayerVR.h"
#include "src/train/WaypointMoverVr.h"
#include "src/train/WaypointsVR.h"
#include "src/train/WaypointsWindows.h"

namespace maniobra {
namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

// A route of waypoints along +x (tags given), a train with the head-mounted mover, a rider standing on a
// platform point, the rig's walking.
struct Line {
    // The order here becomes the sibling order under the route, and so the order of travel. An
    // empty tag leaves the waypoint with the tag it was created with.
    std::vector<std::pair<Vec3, std::string>> points;
    WaypointMoverVr* mover = nullptr;
    PlayerVR* rider = nullptr;
    WaypointsVR* route = nullptr;
    engine::ContinuousMoveProvider* walk = nullptr;

    void Build(engine::Scene& s) {
        SceneObject& routeObject = s.CreateObject("Ruta");
        route = &routeObject.AddComponent<WaypointsVR>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            SceneObject& w = s.CreateObject("W" + std::to_string(i), &routeObject);
            w.SetPosition(points[i].first);
            if (!points[i].second.empty()) w.SetTag(points[i].second);
        }
        SceneObject& spawn = s.CreateObject("Anden");
        // Off the track, so a rider returned here cannot be mistaken for one left at the origin or
        // on the train.
        spawn.SetPosition({0.0f, 0.0f, 10.0f});
        SceneObject& rig = s.CreateObject("Jugador");
        walk = &rig.AddComponent<engine::ContinuousMoveProvider>();
        walk->moveX.name = "X";
        walk->moveY.name = "Y";
        rider = &rig.AddComponent<PlayerVR>();
        SceneObject& train = s.CreateObject("Tren");
        mover = &train.AddComponent<WaypointMoverVr>();
        mover->waypoints = *route;
        mover->player = *rider;
        mover->tren = train;
        mover->spawn = spawn;
        mover->locomotionProvider = *walk;
        rider->player = rig;
        rider->tren = train;
    }
};

struct TrainMoverTest : ::testing::Test {
    // Must be declared before the world, whose initialiser builds the scene from these points. The
    // waypoints lie 100 units apart, which makes the leg times simple to work out.
    Line line{{{{0, 0, 0}, ""},
               {{100, 0, 0}, ""},
               {{200, 0, 0}, "waypointBajada"},
               {{300, 0, 0}, "waypointFinal"}}};
    TestWorld world{[this](engine::Scene& s) { line.Build(s); }};
    SceneObject& Train() { return line.mover->Object(); }
    SceneObject& Waypoint(int i) { return line.route->Object().Child(i); }
    // Does not attach the rider to the train or switch off its walking; a test that needs either
    // does so itself.
    void Board() {
        line.rider->playerDentro = true;
        line.mover->ActivarMovimientoTren();
    }
};

TEST_F(TrainMoverTest, NextWaypointCyclesThroughTheChildrenInSiblingOrder) {
    EXPECT_EQ(line.route->GetNextWayPoint(nullptr).TryGet(), &Waypoint(0));
    EXPECT_EQ(line.route->GetNextWayPoint(Waypoint(0)).TryGet(), &Waypoint(1));
    EXPECT_EQ(line.route->GetNextWayPoint(Waypoint(3)).TryGet(), &Waypoint(0));
    // The step completes the removal. Index 2 then names the former fourth waypoint, now the last
    // of three, so the next one wraps round to the first.
    world.Scene().Destroy(Waypoint(2));
    world.Step();
    EXPECT_EQ(line.route->GetNextWayPoint(Waypoint(2)).TryGet(), &Waypoint(0));
}

TEST_F(TrainMoverTest, StartStandsTheTrainOnTheFirstWaypointFacingTheSecond) {
    // Placed away from the route before the first step, so that standing on the first waypoint can
    // only be the work of the set-up.
    Train().SetPosition({5, 5, 5});
    world.Step();
    EXPECT_EQ(Train().Position(), Vec3(0.0f));
    EXPECT_LT(glm::distance(Train().Forward(), Vec3(1, 0, 0)), 1e-5f);
    EXPECT_EQ(line.mover->currentWaypoint.TryGet(), &Waypoint(1));
    EXPECT_EQ(line.mover->coordenadasParada, Vec3(0, 0, 10));
    EXPECT_EQ(line.mover->coordenadasTren, Vec3(0.0f));
}

TEST_F(TrainMoverTest, NotAboardOrAtFrameTimeZeroNothingMovesOrTurns) {
    world.Step();
    // Turned away from the next waypoint on purpose: a frame that steers the train would change
    // this rotation, as the last check confirms.
    Train().SetRotation(engine::Euler(0, 30, 0));
    const engine::Quat turned = Train().Rotation();
    world.Step(30);
    EXPECT_EQ(Train().Position(), Vec3(0.0f));
    EXPECT_EQ(Train().Rotation(), turned);
    Board();
    // The rider is aboard now, so only the zero frame time can be holding the train still.
    world.engine.SetTimeScale(0.0f);
    world.Step(30);
    EXPECT_EQ(Train().Position(), Vec3(0.0f));
    EXPECT_EQ(Train().Rotation(), turned);
    world.engine.SetTimeScale(1.0f);
    world.Step();
    EXPECT_NEAR(Train().Position().x, 22.5f * TestWorld::kStep, 1e-4f);
    EXPECT_NE(Train().Rotation(), turned);
}

TEST_F(TrainMoverTest, LandsOnAWaypointWithinOneStepAndArrivesInTheSameFrame) {
    world.Step();
    Board();
    const float step = 22.5f * TestWorld::kStep;
    // With exactly one step left the train just reaches the waypoint. With half a step left it
    // must stop there and not run half a step past it.
    for (float left : {step, step * 0.5f}) {
        Train().SetPosition(Waypoint(1).Position() - Vec3(left, 0, 0));
        // Set again on each pass, because the arrival before it moved the target on to the next
        // waypoint.
        line.mover->currentWaypoint = Waypoint(1);
        world.Step();
        EXPECT_EQ(Train().Position(), Waypoint(1).Position()) << left;
        EXPECT_EQ(line.mover->currentWaypoint.TryGet(), &Waypoint(2)) << left;
    }
}

TEST_F(TrainMoverTest, ArrivalIsStrictlyCloserThanTheThreshold) {
    world.Step();
    Board();
    line.mover->moveSpeed = 0.0f;  // a step of 0 leaves the train where it is put
    line.mover->ActivarMovimientoTren();
    struct Case {
        float distance;
        bool arrives;
    };
    for (const Case c : {Case{0.1f, false}, Case{0.09f, true}}) {
        line.mover->currentWaypoint = Waypoint(1);
        // With no frame time the train cannot close the gap before it is measured, yet arrival is
        // still checked.
        world.engine.SetTimeScale(0.0f);
        Train().SetPosition(Vec3(0.0f));
        // The waypoint is moved to the train, not the reverse. From the origin the distance is
        // exactly the given float, whereas 100 minus 99.9 would be rounded and could fall on
        // either side of 0.1.
        Waypoint(1).SetPosition({c.distance, 0, 0});
        world.Step();
        EXPECT_EQ(line.mover->currentWaypoint.TryGet() == &Waypoint(2), c.arrives) << c.distance;
    }
}

TEST_F(TrainMoverTest, FirstLegRunsAt22_5AndTheFinalWaypointEndsTheRide) {
    world.Step();
    Waypoint(0).SetTag("waypointSubida");
    Board();
    world.Step();
    EXPECT_EQ(line.mover->moveSpeed, 22.5f);
    EXPECT_EQ(line.rider->Object().Parent(), nullptr);
    // Riding: the rider rides along as a child of the train.
    line.rider->Object().SetParent(&Train());
    line.walk->SetEnabled(false);
    // Two legs of 100 units at 22.5 take about 4.44 s each. The extra 0.2 s puts the train past
    // the third waypoint, where the speed changes.
    world.StepSeconds(100.0f / 22.5f + 100.0f / 22.5f + 0.2f);
    // The leg from the waypoint tagged "waypointBajada" runs at 35.
    EXPECT_EQ(line.mover->moveSpeed, 35.0f);
    // The last 100 units take about 2.86 s at 35, and part of them is already behind the train.
    world.StepSeconds(100.0f / 35.0f + 0.1f);
    EXPECT_FALSE(line.rider->playerDentro);
    EXPECT_EQ(line.mover->moveSpeed, 0.0f);
    EXPECT_EQ(line.rider->Object().Parent(), nullptr);
    EXPECT_EQ(line.rider->Object().Position(), Vec3(0, 0, 10));
    EXPECT_TRUE(line.walk->Enabled());
    EXPECT_EQ(Train().Position(), Vec3(0.0f));
    // The next ride heads for the waypoint after the final one.
    EXPECT_EQ(line.mover->currentWaypoint.TryGet(), &Waypoint(0));
    // Restores the speed that the end of the ride set to 0, without which the next ride would not
    // move; the target stays the same.
    line.mover->ResetearMovimientoTren();
    EXPECT_EQ(line.mover->moveSpeed, 22.5f);
    EXPECT_EQ(line.mover->currentWaypoint.TryGet(), &Waypoint(0));
}

TEST(TrainMoverRoutes, AOneWaypointRouteAlwaysGivesThatWaypoint) {
    Line line{{{{5, 0, 0}, ""}}};
    TestWorld world([&](engine::Scene& s) { line.Build(s); });
    world.Step();
    SceneObject& only = line.route->Object().Child(0);
    EXPECT_EQ(line.route->GetNextWayPoint(only).TryGet(), &only);
    EXPECT_EQ(line.mover->currentWaypoint.TryGet(), &only);
    // The train stands on its own target, so each frame arrives again and is given the same
    // waypoint. It must stay put and log nothing.
    line.rider->playerDentro = true;
    world.Step(10);
    EXPECT_EQ(line.mover->Object().Position(), Vec3(5, 0, 0));
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST(TrainMoverRoutes, ARouteWithoutWaypointsAndAnUnsetRiderAreLoggedNotFatal) {
    Line line;
    TestWorld world([&](engine::Scene& s) {
        line.Build(s);
        // Set after Build, which has just filled in the rider.
        line.mover->player = nullptr;
    });
    world.Step(3);
    // The set-up fails once on the empty route, and the move on the missing rider every frame.
    EXPECT_EQ(world.Log().ErrorCount(), 4u);
}

TEST(WaypointRouteGizmos, TheRouteDrawsItsLoopOnlyWhenGizmosAreOn) {
    Line line{{{{0, 0, 0}, ""}, {{10, 0, 0}, ""}, {{10, 0, 10}, ""}}};
    TestWorld world([&](engine::Scene& s) { line.Build(s); });
    world.Step();
    EXPECT_TRUE(world.engine.GetGizmos().Lines().empty());
    world.engine.GetGizmos().enabled = true;
    // Drawing happens during a frame, so switching gizmos on shows nothing until the next step.
    world.Step();
    const auto& lines = world.engine.GetGizmos().Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Three waypoints give three lines, not two: the last one closes the loop from the third point
    // back to the first.
    EXPECT_EQ(lines[2].from, Vec3(10, 0, 10));
    EXPECT_EQ(lines[2].to, Vec3(0.0f));
    EXPECT_EQ(world.engine.GetGizmos().Spheres().size(), 3u);
    EXPECT_EQ(world.engine.GetGizmos().Spheres()[0].radius, 1.0f);
}

}  // namespace
}  // namespace maniobra
