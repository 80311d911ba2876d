#include "engine/nav/NavigationSystem.h"
#include "engine/nav/NavigationWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestWorld.h"
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// A 20 x 20 floor with a wall across its middle (x from -10 to 6): from one side to the other an agent
// walks around the wall's free end.
struct WalledFloor {
    NavAgent* agent = nullptr;
    void Build(Scene& s) {
        SceneObject& floor = s.CreateObject("Suelo");
        floor.SetPosition({0.0f, -0.1f, 0.0f});
        floor.AddComponent<NavSurface>(true, Vec3(20.0f, 0.2f, 20.0f));
        SceneObject& wall = s.CreateObject("Muro");
        wall.SetPosition({-2.0f, 1.0f, 0.0f});
        wall.AddComponent<NavSurface>(false, Vec3(16.0f, 2.0f, 0.5f));
        SceneObject& walker = s.CreateObject("Paseante");
        walker.SetPosition({-6.0f, 0.0f, -6.0f});
        agent = &walker.AddComponent<NavAgent>();
    }
};

struct NavigationWorldTest : ::testing::Test {
    WalledFloor scene;
    TestWorld world{[this](Scene& s) { scene.Build(s); }};
    const Vec3 goal{-6.0f, 0.0f, 6.0f};
};

TEST_F(NavigationWorldTest, BuildsAtLoadAndPutsAgentsOnTheMesh) {
    NavigationWorld& nav = Navigation(world.engine);
    EXPECT_TRUE(nav.HasMesh());
    EXPECT_GT(nav.PolygonCount(), 0);
    EXPECT_TRUE(scene.agent->OnMesh());
    Vec3 onMesh;
    EXPECT_TRUE(nav.NearestPoint({5.0f, 0.0f, 5.0f}, 0.3f, onMesh));
    // The wall's footprint, and the agent's radius around it, are off the mesh.
    EXPECT_FALSE(nav.NearestPoint({-6.0f, 0.0f, 0.0f}, 0.3f, onMesh));
    EXPECT_FALSE(nav.NearestPoint({-6.0f, 0.0f, 0.45f}, 0.1f, onMesh));
}

TEST_F(NavigationWorldTest, RemainingDistanceIsThePathPlannedAtOnce) {
    EXPECT_EQ(scene.agent->RemainingDistance(), 0.0f);
    ASSERT_TRUE(scene.agent->SetDestination(goal));
    // Around the wall's end at x = 6: about 2 * sqrt(12^2 + 6^2), far more than the straight 12.
    const float planned = scene.agent->RemainingDistance();
    EXPECT_GT(planned, 24.0f);
    EXPECT_LT(planned, 29.0f);
    world.Step();
    EXPECT_GT(scene.agent->RemainingDistance(), 24.0f);
}

TEST_F(NavigationWorldTest, AgentWalksAroundTheObstacleToItsGoal) {
    ASSERT_TRUE(scene.agent->SetDestination(goal));
    SceneObject& walker = scene.agent->Object();
    float previous = scene.agent->RemainingDistance();
    for (int second = 0; second < 15; ++second) {
        world.StepSeconds(1.0f);
        const Vec3 at = walker.Position();
        // Never through the wall.
        EXPECT_FALSE(at.x < 6.0f && std::abs(at.z) < 0.25f) << at.x << ", " << at.z;
        EXPECT_LE(scene.agent->RemainingDistance(), previous + 0.01f);
        previous = scene.agent->RemainingDistance();
    }
    EXPECT_LT(glm::distance(walker.Position(), goal), 0.3f);
    EXPECT_LT(scene.agent->RemainingDistance(), 0.3f);
}

TEST_F(NavigationWorldTest, NothingMovesAtTimeScaleZero) {
    ASSERT_TRUE(scene.agent->SetDestination(goal));
    world.Step(10);
    const Vec3 at = scene.agent->Object().Position();
    world.engine.SetTimeScale(0.0f);
    world.Step(30);
    EXPECT_EQ(scene.agent->Object().Position(), at);
}

TEST_F(NavigationWorldTest, StoppingDistanceStopsShortOfTheGoal) {
    scene.agent->stoppingDistance = 3.0f;
    ASSERT_TRUE(scene.agent->SetDestination({4.0f, 0.0f, -6.0f}));
    world.StepSeconds(8.0f);
    const float left = glm::distance(scene.agent->Object().Position(), Vec3(4.0f, 0.0f, -6.0f));
    EXPECT_GT(left, 2.0f);
    EXPECT_LT(left, 3.5f);
}

TEST_F(NavigationWorldTest, ADestinationOffTheMeshIsRefusedAndTheOldOneStays) {
    ASSERT_TRUE(scene.agent->SetDestination(goal));
    const float planned = scene.agent->RemainingDistance();
    EXPECT_FALSE(scene.agent->SetDestination({100.0f, 0.0f, 100.0f}));
    EXPECT_FLOAT_EQ(scene.agent->RemainingDistance(), planned);
}

// The crowd steps at its own fixed rate: the same walk at any frame rate ends in the same place.
TEST(NavigationWorldSteps, TheWalkIsTheSameAtEveryFrameRate) {
    const Vec3 goal{4.0f, 0.0f, -6.0f};
    const auto walkFor = [&](float seconds, float dt) {
        WalledFloor scene;
        TestWorld world{[&](Scene& s) { scene.Build(s); }};
        EXPECT_TRUE(scene.agent->SetDestination(goal));
        world.StepSeconds(seconds, dt);
        return scene.agent->Object().Position();
    };
    const Vec3 reference = walkFor(2.0f, 1.0f / 60.0f);
    // Under way, not yet there.
    EXPECT_GT(reference.x, -4.0f);
    EXPECT_LT(reference.x, 3.0f);
    for (float dt : {1.0f / 30.0f, 1.0f / 90.0f, 1.0f / 144.0f, 0.25f})
        EXPECT_LT(glm::distance(walkFor(2.0f, dt), reference), 0.02f) << "frame of " << dt << " s";
}

// Between the crowd's steps the object is shown on its way: it moves every frame by about as much, and
// its remaining distance falls every frame.
TEST_F(NavigationWorldTest, TheObjectMovesEveryFrameBetweenTheCrowdsSteps) {
    ASSERT_TRUE(scene.agent->SetDestination({4.0f, 0.0f, -6.0f}));
    // Up to its full speed.
    world.StepSeconds(1.5f);
    SceneObject& walker = scene.agent->Object();
    Vec3 last = walker.Position();
    float left = scene.agent->RemainingDistance();
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        const float moved = glm::distance(walker.Position(), last);
        EXPECT_NEAR(moved, scene.agent->speed / 60.0f, 0.2f * scene.agent->speed / 60.0f) << "frame " << frame;
        EXPECT_LT(scene.agent->RemainingDistance(), left) << "frame " << frame;
        last = walker.Position();
        left = scene.agent->RemainingDistance();
    }
}

// A frame far longer than the crowd's step walks a few steps of it; the rest is not made up later.
TEST_F(NavigationWorldTest, ALongFrameWalksAFewStepsOfIt) {
    ASSERT_TRUE(scene.agent->SetDestination({4.0f, 0.0f, -6.0f}));
    world.StepSeconds(1.5f);
    const Vec3 before = scene.agent->Object().Position();
    world.Step(1, 2.0f);
    const float walked = glm::distance(scene.agent->Object().Position(), before);
    // Four 0.1 s steps at full speed, shown up to one step behind.
    EXPECT_GT(walked, 2.0f * 0.1f * scene.agent->speed);
    EXPECT_LT(walked, 4.0f * 0.1f * scene.agent->speed + 0.01f);
}

// Two walkers on an open 20 x 20 floor, each with its own goal.
struct TwoWalkers {
    NavAgent* walkers[2] = {nullptr, nullptr};
    explicit TwoWalkers(const Vec3 (&starts)[2]) : starts{starts[0], starts[1]} {}
    void Build(Scene& s) {
        s.CreateObject("Suelo").AddComponent<NavSurface>(true, Vec3(20.0f, 0.2f, 20.0f));
        for (int i = 0; i < 2; ++i) {
            SceneObject& walker = s.CreateObject("Paseante" + std::to_string(i));
            walker.SetPosition(starts[i]);
            walkers[i] = &walker.AddComponent<NavAgent>();
        }
    }
    Vec3 starts[2];
};

struct Meeting {
    const char* name;
    Vec3 starts[2];
    Vec3 goals[2];
};

// Walkers whose ways cross steer around one another: they never stand inside one another and both
// arrive.
TEST(NavigationWorldAvoidance, WalkersWhoseWaysCrossPassOneAnother) {
    const Meeting meetings[] = {
        {"head-on", {{-6.0f, 0.1f, 0.0f}, {6.0f, 0.1f, 0.0f}}, {{6.0f, 0.1f, 0.0f}, {-6.0f, 0.1f, 0.0f}}},
        {"head-on, a little aside",
         {{-6.0f, 0.1f, 0.2f}, {6.0f, 0.1f, -0.2f}},
         {{6.0f, 0.1f, 0.2f}, {-6.0f, 0.1f, -0.2f}}},
        {"across", {{-6.0f, 0.1f, 0.0f}, {0.0f, 0.1f, -6.0f}}, {{6.0f, 0.1f, 0.0f}, {0.0f, 0.1f, 6.0f}}},
        {"one walks up to one who stands",
         {{-6.0f, 0.1f, 0.0f}, {0.0f, 0.1f, 0.0f}},
         {{6.0f, 0.1f, 0.0f}, {0.0f, 0.1f, 0.0f}}},
    };
    for (const Meeting& m : meetings) {
        SCOPED_TRACE(m.name);
        TwoWalkers scene(m.starts);
        TestWorld world{[&](Scene& s) { scene.Build(s); }};
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(scene.walkers[i]->SetDestination(m.goals[i]));
        float nearest = 1e9f;
        for (int frame = 0; frame < 60 * 12; ++frame) {
            world.Step();
            const Vec3 d = scene.walkers[0]->Object().Position() - scene.walkers[1]->Object().Position();
            nearest = std::min(nearest, glm::length(Vec3(d.x, 0.0f, d.z)));
        }
        // Radii of 0.4 each: brushing is allowed, walking through is not.
        EXPECT_GT(nearest, 0.6f);
        EXPECT_LT(glm::distance(scene.walkers[0]->Object().Position(), m.goals[0]), 0.3f);
    }
}

TEST(NavigationWorldNoFloor, AgentsStayOffAndTheSceneRuns) {
    NavAgent* agent = nullptr;
    TestWorld world([&](Scene& s) { agent = &s.CreateObject("Paseante").AddComponent<NavAgent>(); });
    EXPECT_FALSE(Navigation(world.engine).HasMesh());
    EXPECT_FALSE(agent->OnMesh());
    EXPECT_FALSE(agent->SetDestination({1.0f, 0.0f, 0.0f}));
    world.Step(5);
}

TEST(NavigationWorldAgents, AnAgentAddedAfterLoadJoinsTheCrowd) {
    TestWorld world(
        [](Scene& s) { s.CreateObject("Suelo").AddComponent<NavSurface>(true, Vec3(10.0f, 0.2f, 10.0f)); });
    NavAgent& late = world.Scene().CreateObject("Tarde").AddComponent<NavAgent>();
    world.Step();
    EXPECT_TRUE(late.OnMesh());
    EXPECT_TRUE(late.SetDestination({3.0f, 0.0f, 3.0f}));
    world.StepSeconds(3.0f);
    EXPECT_LT(glm::distance(late.Object().Position(), Vec3(3.0f, 0.1f, 3.0f)), 0.3f);
}

TEST(Random, RangeStaysWithinItsBoundsAndAnEmptyRangeGivesItsMinimum) {
    Random random;
    random.Seed(7);
    bool seen[4] = {};
    for (int i = 0; i < 400; ++i) {
        const int value = random.Range(3, 7);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 7);
        seen[value - 3] = true;
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
    EXPECT_EQ(random.Range(1, 1), 1);
    EXPECT_EQ(random.Range(0, 0), 0);
    EXPECT_EQ(random.Range(5, 2), 5);
}

}  // namespace
}  // namespace engine
