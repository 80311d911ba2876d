/*
 * Runs the rider, the train mover and the pause manager together in a small scene and checks the
 * state they leave behind. A builder fills the scene and wires the references between the
 * components, then a test sets input axes or keys, steps the world and reads positions, flags,
 * parents and the log. The desktop tests share one ride description whose pointers refer to
 * objects in the current world, so they must be read only after a build. The last test wires the
 * head-mounted rider by hand, since it uses other components and walks through input actions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/CapsuleVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "src/train/EscenaTrenGameManagerWindows.h"
#include "src/train/PlayerVR.h"
#include "src/train/PlayerWindows.h"
#include "src/train/WaypointMoverVr.h"
#include "src/train/WaypointMoverWindows.h"
#include "src/train/WaypointsWindows.h"

namespace maniobra {
namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

constexpr float kStep = TestWorld::kStep;

// The desktop ride in small: a body on a platform facing +z, a stop ahead of it (tagged `stopTag`), a
// train standing on a two-waypoint route with a collider and a seat point, the mover and the manager.
struct DesktopRide {
    // Build reads this once, so a test that wants another tag must set it before the world is
    // created.
    std::string stopTag = "Parada";
    // When false, only the rider's reference to the mover stays unset. The mover itself still
    // exists on the train and the manager still refers to it.
    bool withMover = true;
    // The pointers from here on own nothing. Build fills them, and a second build overwrites them
    // with objects of the new scene.
    PlayerWindows* rider = nullptr;
    WaypointMoverWindows* mover = nullptr;
    EscenaTrenGameManagerWindows* game = nullptr;
    SceneObject* train = nullptr;
    SceneObject* collider = nullptr;
    SceneObject* canvas = nullptr;

    void Build(engine::Scene& s) {
        SceneObject& route = s.CreateObject("Ruta");
        auto& waypoints = route.AddComponent<WaypointsWindows>();
        // The train is created without a position of its own. The tests expect it at (20, 0, 0)
        // because it is stood on this first waypoint.
        s.CreateObject("W0", &route).SetPosition({20, 0, 0});
        s.CreateObject("W1", &route).SetPosition({60, 0, 0});
        train = &s.CreateObject("Tren");
        collider = &s.CreateObject("ColliderTren", train);
        collider->AddComponent<engine::BoxVolume>(Vec3(3, 3, 10));
        SceneObject& seat = s.CreateObject("Asiento");
        seat.SetPosition({20, 0.5f, 0});
        SceneObject& spawn = s.CreateObject("Anden");
        // Neither the origin, where the body begins, nor a point on the way to the stop, so a body
        // found here must have been put back.
        spawn.SetPosition({0, 0, -3});

        SceneObject& stop = s.CreateObject("Parada");
        stop.SetTag(stopTag);
        stop.SetPosition({0, 1, 4});
        stop.AddComponent<engine::BoxVolume>(Vec3(4, 2, 1)).isTrigger = true;

        SceneObject& body = s.CreateObject("Jugador");
        body.AddComponent<engine::CapsuleVolume>(0.3f, 1.8f).center = {0, 0.9f, 0};
        body.AddComponent<engine::RigidBody>().SetKinematic(true);
        // The pitch test reads the camera as the body's child 0, so it has to stay the first
        // child.
        s.CreateObject("Camara", &body).AddComponent<engine::Camera>();
        rider = &body.AddComponent<PlayerWindows>();
        rider->player = body;
        rider->tren = *train;
        // The same field name means different points: the rider's spawn is the seat at the train,
        // while the mover's and the manager's spawn is the platform point.
        rider->spawn = seat;
        rider->colliderTren = *collider;

        mover = &train->AddComponent<WaypointMoverWindows>();
        mover->waypoints = waypoints;
        mover->player = *rider;
        mover->spawn = spawn;
        mover->tren = *train;
        mover->colliderTren = *collider;
        if (withMover) rider->waypointMover = *mover;

        canvas = &s.CreateObject("CanvasPausa");
        game = &s.CreateObject("GameManager").AddComponent<EscenaTrenGameManagerWindows>();
        game->player = *rider;
        game->tren = *train;
        game->WaypointMover = *mover;
        game->canvasPausa = *canvas;
        game->spawn = spawn;
        game->colliderTren = *collider;
    }
};

// The world is declared after the ride, so it is destroyed first and the builder's captured ride
// outlives it.
struct DesktopRiderTest : ::testing::Test {
    DesktopRide ride;
    std::unique_ptr<TestWorld> world;
    // Can be called again inside a test for a fresh world. The one step lets the components set
    // themselves up, for example hiding the pause canvas, which Build leaves as created.
    void Load() {
        world = std::make_unique<TestWorld>([this](engine::Scene& s) { ride.Build(s); });
        world->Step();
    }
    void SetUp() override { Load(); }
    engine::Input& In() { return world->engine.GetInput(); }
    SceneObject& Body() { return ride.rider->Object(); }
    // The axes keep their values until they are set again, so a walk goes on until Walk(0, 0).
    void Walk(float h, float v) {
        In().SetAxis("Horizontal", h);
        In().SetAxis("Vertical", v);
    }
    // Walks straight into the stop and stops.
    void WalkIntoTheStop() {
        Walk(0, 1);
        // At 15 units a second this is up to 7.5 units, enough to reach the stop centred 4 units
        // ahead.
        world->StepSeconds(0.5f);
        Walk(0, 0);
    }
    // Counts the lines that are exactly "hi", which the rider logs on boarding. A count, unlike a
    // search, also shows that boarding happened only once while the rider was at the stop.
    int HiLines() {
        int n = 0;
        for (const auto& l : world->Log().Lines())
            n += l.text == "hi";
        return n;
    }
    // The key is down for a single frame, so two calls make two separate presses.
    void PressEscape() {
        In().PressKey(engine::Key::Escape);
        world->Step();
        In().ReleaseKey(engine::Key::Escape);
    }
    // Time scale, cursor and canvas have to change together. The manager's juegoPausado flag is
    // left out because it can disagree with them, as the test of resuming from a binding shows.
    void ExpectRunning() {
        EXPECT_EQ(world->engine.GetTimeScale(), 1.0f);
        EXPECT_FALSE(In().CursorVisible());
        EXPECT_TRUE(In().CursorLocked());
        EXPECT_FALSE(ride.canvas->ActiveSelf());
    }
    void ExpectPaused() {
        EXPECT_EQ(world->engine.GetTimeScale(), 0.0f);
        EXPECT_TRUE(In().CursorVisible());
        EXPECT_FALSE(In().CursorLocked());
        EXPECT_TRUE(ride.canvas->ActiveSelf());
    }
};

TEST_F(DesktopRiderTest, WalkingMovesTheBodyAlongItsAxesAndADiagonalIsRootTwoFaster) {
    EXPECT_TRUE(ride.rider->poderMoverse);
    EXPECT_EQ(ride.rider->coordenadasTren, Vec3(20, 0.5f, 0));
    // No key: the body is not touched.
    world->Step(10);
    EXPECT_EQ(Body().Position(), Vec3(0.0f));
    // Starting at z = -20 leaves 24 units before the stop's centre at z = 4, so the forward and
    // diagonal walks do not end in boarding.
    Body().SetPosition({0, 0, -20});
    struct Case {
        float h, v;
        float distance;
    };
    // The two axes are added without normalising: 15 along each gives 15 * 1.414, about 21.2 units
    // a second on the diagonal.
    for (const Case c : {Case{0, 1, 15.0f}, Case{1, 0, 15.0f}, Case{1, 1, 15.0f * std::sqrt(2.0f)}}) {
        const Vec3 from = Body().Position();
        Walk(c.h, c.v);
        world->Step(31);  // the first frame's move lands in the next physics step
        Walk(0, 0);
        // The axes are already zero, so this step asks for no new move and only lands the
        // thirty-first one.
        world->Step();
        EXPECT_NEAR(glm::distance(Body().Position(), from), c.distance * 31 * kStep, 1e-3f)
            << c.h << "," << c.v;
    }
}

TEST_F(DesktopRiderTest, PitchStaysWithinItsLimitsWhileTheYawKeepsTurning) {
    SceneObject& cam = Body().Child(0);
    In().SetAxis("Mouse X", 1.0f);
    // Mouse up ends at -30 and mouse down at 45. The second pass starts from the upper limit, so
    // its 60 frames must cover the whole 75 degrees.
    for (float mouseY : {5.0f, -5.0f}) {
        In().SetAxis("Mouse Y", mouseY);
        const float yawBefore = Body().LocalEulerAngles().y;
        world->Step(60);
        const float expected = mouseY > 0 ? -30.0f : 45.0f;
        EXPECT_FLOAT_EQ(ride.rider->camRotation.x, expected);
        // The camera carries only the pitch; the yaw is on the body, which is why the two are read
        // from different objects.
        EXPECT_LT(engine::AngleBetween(cam.LocalRotation(), engine::Euler(expected, 0, 0)), 1e-3f);
        EXPECT_GT(std::abs(Body().LocalEulerAngles().y - yawBefore), 1.0f);
    }
}

TEST_F(DesktopRiderTest, BoardingSeatsTheRiderStopsWalkingAndStartsTheTrain) {
    // A marker value below the riding speed: finding more than 3 after boarding shows that
    // boarding set the train going.
    ride.mover->moveSpeed = 3.0f;
    WalkIntoTheStop();
    EXPECT_EQ(HiLines(), 1);
    EXPECT_TRUE(ride.rider->playerDentro);
    EXPECT_FALSE(ride.rider->poderMoverse);
    EXPECT_FALSE(ride.collider->ActiveSelf());
    EXPECT_EQ(Body().Parent(), ride.train);
    EXPECT_GT(ride.mover->moveSpeed, 3.0f);
    // Aboard: looking turns the rider within the train, walking does nothing.
    const Vec3 local = Body().LocalPosition();
    Walk(1, 1);
    In().SetAxis("Mouse X", 1.0f);
    const engine::Quat rotation = Body().LocalRotation();
    world->Step(10);
    // Compared in the train's frame, because the world position changes as the train carries the
    // rider along.
    EXPECT_EQ(Body().LocalPosition(), local);
    EXPECT_NE(Body().LocalRotation(), rotation);
}

TEST(DesktopRiderStop, OnlyTheExactTagBoards) {
    // Wrong case, a trailing space, a longer word and another tag altogether: the comparison has
    // to be exact over the whole string.
    for (const char* tag : {"parada", "Parada ", "Paradas", "Untagged"}) {
        DesktopRide ride;
        ride.stopTag = tag;
        TestWorld world([&](engine::Scene& s) { ride.Build(s); });
        world.engine.GetInput().SetAxis("Vertical", 1);
        // Up to 9 units at walking speed, well beyond the stop's centre, so a rider that does not
        // board was refused and did not merely fall short.
        world.StepSeconds(0.6f);
        EXPECT_FALSE(world.Log().Contains("hi")) << tag;
        EXPECT_FALSE(ride.rider->playerDentro) << tag;
        EXPECT_TRUE(ride.collider->ActiveSelf()) << tag;
    }
}

TEST(DesktopRiderStop, BoardingWithoutAMoverStillSeatsTheRider) {
    DesktopRide ride;
    ride.withMover = false;
    TestWorld world([&](engine::Scene& s) { ride.Build(s); });
    world.Step();
    world.engine.GetInput().SetAxis("Vertical", 1);
    world.StepSeconds(0.5f);
    EXPECT_TRUE(ride.rider->playerDentro);
    EXPECT_EQ(ride.rider->Object().Parent(), ride.train);
    // Using an unset reference would show up as a logged error, so a count of zero means the rider
    // did without the mover.
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(DesktopRiderTest, EscapeTwicePausesAndResumes) {
    ExpectRunning();
    PressEscape();
    EXPECT_TRUE(ride.game->juegoPausado);
    ExpectPaused();
    // Paused: nothing timed moves, the per-frame check still runs.
    Walk(0, 1);
    world->Step(10);
    EXPECT_EQ(Body().Position(), Vec3(0.0f));
    // Cleared before resuming, because the step inside PressEscape would otherwise already walk
    // the body.
    Walk(0, 0);
    PressEscape();
    EXPECT_FALSE(ride.game->juegoPausado);
    ExpectRunning();
}

TEST_F(DesktopRiderTest, VolverPutsRiderAndTrainBackFromAnyState) {
    struct Case {
        const char* name;
        bool midRide;
        bool paused;
    };
    for (const Case c : {Case{"on the platform", false, false}, Case{"mid-ride", true, false},
                         Case{"paused mid-ride", true, true}, Case{"paused on the platform", false, true}}) {
        // Replaces the world from SetUp or from the previous case, so no case inherits a boarded
        // rider or a paused game.
        Load();
        if (c.midRide) {
            WalkIntoTheStop();
            world->StepSeconds(0.5f);
            // Without this the later check that the train is back at (20, 0, 0) could pass on a
            // train that had never left.
            ASSERT_NE(ride.train->Position(), Vec3(20, 0, 0)) << c.name;
        }
        if (c.paused) PressEscape();
        // No step follows before the checks, so Volver must have done all of this within the call,
        // even while time is stopped.
        ride.game->Volver();
        EXPECT_EQ(Body().Parent(), nullptr) << c.name;
        EXPECT_EQ(Body().Position(), Vec3(0, 0, -3)) << c.name;
        EXPECT_FALSE(ride.rider->playerDentro) << c.name;
        EXPECT_TRUE(ride.rider->poderMoverse) << c.name;
        EXPECT_EQ(ride.train->Position(), Vec3(20, 0, 0)) << c.name;
        EXPECT_TRUE(ride.collider->ActiveSelf()) << c.name;
        EXPECT_EQ(ride.mover->moveSpeed, 22.5f) << c.name;
        // The target is the first waypoint again, although the train already stands on it.
        EXPECT_EQ(ride.mover->currentWaypoint.TryGet(), &ride.mover->waypoints->Object().Child(0)) << c.name;
        EXPECT_FALSE(ride.game->juegoPausado) << c.name;
        ExpectRunning();
        // The next Escape pauses.
        PressEscape();
        EXPECT_TRUE(ride.game->juegoPausado) << c.name;
    }
}

// ReanudarJuego restores the running state but does not touch the flag. The next Escape therefore
// finds it true, clears it and resumes a game that is already running; only the Escape after that
// pauses.
TEST_F(DesktopRiderTest, ResumingFromABindingLeavesThePausedFlagSoTheNextEscapeResumesAgain) {
    PressEscape();
    ride.game->ReanudarJuego();
    ExpectRunning();
    EXPECT_TRUE(ride.game->juegoPausado);
    PressEscape();
    EXPECT_FALSE(ride.game->juegoPausado);
    ExpectRunning();
    PressEscape();
    ExpectPaused();
}

// The head-mounted rider: the rig boards at the stop, sits at the seat marker and stops walking.
TEST(HeadMountedRider, BoardingSeatsTheRigAtTheSeatMarkerAndStopsItsWalking) {
    PlayerVR* rider = nullptr;
    WaypointMoverVr* mover = nullptr;
    SceneObject* train = nullptr;
    engine::ContinuousMoveProvider* walk = nullptr;
    TestWorld world([&](engine::Scene& s) {
        SceneObject& route = s.CreateObject("Ruta");
        auto& waypoints = route.AddComponent<WaypointsVR>();
        s.CreateObject("W0", &route).SetPosition({10, 0, 0});
        s.CreateObject("W1", &route).SetPosition({10, 0, 50});
        train = &s.CreateObject("Tren");
        // Here the seat is a child of the train, so its local position is also the local position
        // expected of the seated rig.
        SceneObject& seat = s.CreateObject("Asiento", train);
        seat.SetLocalPosition({0.5f, 0.6f, 1});
        SceneObject& stop = s.CreateObject("Parada");
        stop.SetTag("Parada");
        stop.SetPosition({0, 1, 3});
        stop.AddComponent<engine::BoxVolume>(Vec3(4, 2, 1)).isTrigger = true;
        SceneObject& rig = s.CreateObject("Jugador");
        auto& reach = rig.AddComponent<engine::CapsuleVolume>(0.3f, 1.8f);
        reach.center = {0, 0.9f, 0};
        reach.isTrigger = true;
        SceneObject& head = s.CreateObject("Cabeza", &rig);
        head.SetLocalPosition({0, 1.6f, 0});
        walk = &rig.AddComponent<engine::ContinuousMoveProvider>();
        // These names are the link to the input: the test walks the rig by setting the action "Y".
        walk->moveX.name = "X";
        walk->moveY.name = "Y";
        walk->moveSpeed = 2.0f;
        walk->head = head;
        rider = &rig.AddComponent<PlayerVR>();
        mover = &train->AddComponent<WaypointMoverVr>();
        rider->player = rig;
        rider->tren = *train;
        rider->coordenada = seat;
        rider->locomotionProvider = *walk;
        rider->waypointMover = *mover;
        mover->waypoints = waypoints;
        mover->player = *rider;
        mover->tren = *train;
        // The return point is not put to use here, since neither waypoint is tagged as the end of
        // the ride.
        mover->spawn = rig;
        mover->locomotionProvider = *walk;
    });
    world.Step();
    world.engine.GetInput().SetActionValue("Y", 1.0f);
    // At 2 units a second the rig covers at most 3 units, just up to the stop's centre. It must
    // board on the near side, early enough for the train to travel more than 1 unit in the time
    // left.
    world.StepSeconds(1.5f);
    ASSERT_TRUE(rider->playerDentro);
    EXPECT_EQ(rider->Object().Parent(), train);
    EXPECT_FALSE(walk->Enabled());
    // Seated in the train's frame at the marker, and riding along: the train moves toward W1.
    EXPECT_EQ(rider->Object().LocalPosition(), Vec3(0.5f, 0.6f, 1));
    EXPECT_GT(train->Position().z, 1.0f);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
