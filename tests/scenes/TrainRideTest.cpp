// Both train scenes as they run: the trainee walks into the stop, boards, rides the whole loop with each
// leg at its waypoint's speed, is set down at the end and rides again; the passengers walk meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "TestWorld.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Renderer.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Scene.h"
#include "scenes/EscenaTrenVR.h"
#include "scenes/EscenaTrenWindows.h"
#include "scenes/kit/Station.h"
#include "src/train/PlayerVR.h"
#include "src/train/PlayerWindows.h"
#include "src/train/WaypointMoverVr.h"
#include "src/train/WaypointMoverWindows.h"

namespace maniobra {
namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

float LegSpeed(const std::string& tag) {
    if (tag == "waypointBajada") return 35.0f;
    if (tag == "waypointSubida") return 15.0f;
    if (tag == "waypointPrePreFinal") return 18.5f;
    if (tag == "waypointPreFinal") return 10.0f;
    return 22.5f;
}

std::size_t HiLines(const engine::Log& log) {
    return std::count_if(log.Lines().begin(), log.Lines().end(),
                         [](const engine::LogLine& l) { return l.text == "hi"; });
}

// The desktop trainee walks with the walking axes; the head-mounted one with the thumbstick actions, along
// the head's heading. Either way toward a world point, the axes set from the walker's own frame.
struct DesktopVariant {
    using Rider = PlayerWindows;
    using Mover = WaypointMoverWindows;
    static void Build(engine::Scene& s) { BuildEscenaTrenWindows(s); }
    static void Build(engine::Scene& s, int passengers) { BuildEscenaTrenWindows(s, passengers); }
    static void Walk(engine::Engine& e, float x, float y) {
        e.GetInput().SetAxis("Horizontal", x);
        e.GetInput().SetAxis("Vertical", y);
    }
    static const SceneObject& Heading(const Rider& rider) { return rider.Object(); }
    static constexpr float kRepick = 1.0f;
};

struct HeadMountedVariant {
    using Rider = PlayerVR;
    using Mover = WaypointMoverVr;
    static void Build(engine::Scene& s) { BuildEscenaTrenVR(s); }
    static void Build(engine::Scene& s, int passengers) { BuildEscenaTrenVR(s, passengers); }
    static void Walk(engine::Engine& e, float x, float y) {
        e.GetInput().SetActionValue("LeftThumbstickX", x);
        e.GetInput().SetActionValue("LeftThumbstickY", y);
    }
    static const SceneObject& Heading(const Rider& rider) { return rider.Object().Child(0); }
    static constexpr float kRepick = 5.0f;
};

template <class Variant>
struct TrainRideTest : ::testing::Test {
    // The passengers draw their goals from the shared generator: a fixed seed makes a run repeatable.
    TestWorld world{[](engine::Scene& s) {
        s.GetEngine().GetRandom().Seed(11);
        Variant::Build(s);
    }};
    typename Variant::Rider* rider = world.Scene().FindComponent<typename Variant::Rider>().TryGet();
    typename Variant::Mover* mover = world.Scene().FindComponent<typename Variant::Mover>().TryGet();

    // Walks toward the stop until boarding; false if two seconds of walking did not board.
    bool WalkIntoTheStop() {
        const std::size_t before = HiLines(world.Log());
        for (int frame = 0; frame < 600 && HiLines(world.Log()) == before; ++frame) {
            const SceneObject& heading = Variant::Heading(*rider);
            Vec3 to = world.Scene().FindWithTag("Parada")->Position() - rider->Object().Position();
            to.y = 0.0f;
            to = glm::normalize(to);
            Vec3 forward = heading.Forward(), right = heading.Right();
            forward.y = right.y = 0.0f;
            Variant::Walk(world.engine, glm::dot(to, glm::normalize(right)),
                          glm::dot(to, glm::normalize(forward)));
            world.Step();
        }
        Variant::Walk(world.engine, 0.0f, 0.0f);
        return HiLines(world.Log()) == before + 1;
    }

    // Rides until the ride end, checking each frame's step against its leg's speed; the indexes of the
    // waypoints headed for.
    std::set<int> Ride(bool firstRide) {
        std::set<int> legs;
        const SceneObject& train = mover->Object();
        const SceneObject& route = mover->waypoints->Object();
        const int n = route.ChildCount();
        for (int frame = 0; frame < 60 * 90 && rider->playerDentro; ++frame) {
            const Vec3 before = train.Position();
            const int heading = mover->currentWaypoint->SiblingIndex();
            const Vec3 target = mover->currentWaypoint->Position();
            world.Step();
            const Vec3 after = train.Position();
            // Landing on a waypoint is a shorter step; the ride end puts the train back.
            if (glm::distance(after, target) < 1e-3f || !rider->playerDentro) continue;
            legs.insert(heading);
            const float expected =
                (firstRide && heading == 1) ? 22.5f : LegSpeed(route.Child((heading + n - 1) % n).Tag());
            EXPECT_NEAR(glm::distance(before, after) / TestWorld::kStep, expected, 0.02f)
                << "leg to " << heading;
        }
        return legs;
    }
};

using Variants = ::testing::Types<DesktopVariant, HeadMountedVariant>;
TYPED_TEST_SUITE(TrainRideTest, Variants);

TYPED_TEST(TrainRideTest, TheTrainerBoardsRidesTheLoopIsSetDownAndRidesAgain) {
    ASSERT_NE(this->rider, nullptr);
    ASSERT_NE(this->mover, nullptr);
    SceneObject& train = this->mover->Object();
    const SceneObject& route = this->mover->waypoints->Object();
    this->world.Step();
    // On the first waypoint, facing the second.
    const Vec3 start = route.Child(0).Position();
    const engine::Quat startRotation = train.Rotation();
    EXPECT_EQ(train.Position(), start);
    EXPECT_LT(glm::distance(train.Forward(), glm::normalize(route.Child(1).Position() - start)), 1e-4f);
    EXPECT_EQ(this->mover->currentWaypoint.TryGet(), &route.Child(1));

    // Standing about: the train waits.
    this->world.StepSeconds(1.0f);
    EXPECT_EQ(train.Position(), start);

    for (int ride = 0; ride < 2; ++ride) {
        ASSERT_TRUE(this->WalkIntoTheStop()) << "ride " << ride;
        EXPECT_TRUE(this->rider->playerDentro);
        EXPECT_EQ(this->rider->Object().Parent(), &train);
        const std::set<int> legs = this->Ride(ride == 0);
        ASSERT_FALSE(this->rider->playerDentro) << "the ride did not end";
        // Every leg from the first waypoint to the final one was ridden.
        for (int i = 1; i < route.ChildCount(); ++i)
            EXPECT_TRUE(legs.count(i)) << "leg to " << i;

        EXPECT_EQ(this->rider->Object().Parent(), nullptr);
        EXPECT_LT(glm::distance(this->rider->Object().Position(), kit::kStationPlatformPoint), 1e-4f);
        EXPECT_LT(glm::distance(train.Position(), start), 1e-4f);
        EXPECT_GT(std::abs(glm::dot(train.Rotation(), startRotation)), 0.9999f);
        EXPECT_EQ(this->mover->moveSpeed, 0.0f);
        EXPECT_EQ(this->mover->currentWaypoint.TryGet(), &route.Child(0));
        EXPECT_EQ(HiLines(this->world.Log()), static_cast<std::size_t>(ride + 1));
    }
    EXPECT_EQ(this->world.Log().ErrorCount(), 0u);
}

// The corners of a look's box (its shape within `size`), in `frame`'s coordinates.
std::array<Vec3, 8> CornersIn(const engine::Renderer& look, const SceneObject& frame) {
    const SceneObject& o = look.Object();
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const Vec3 world = o.Position() + o.Rotation() * (o.LossyScale() * (look.offset + sign * look.size));
        corners[i] = frame.InverseTransformPoint(world);
    }
    return corners;
}

// Whether the convex hull of `corners` (a box) overlaps the axis-aligned box [low, high]: no separating
// axis among the box's three, the other box's three and their nine cross products.
bool Overlaps(const std::array<Vec3, 8>& corners, const Vec3& low, const Vec3& high) {
    const Vec3 edges[3] = {corners[1] - corners[0], corners[2] - corners[0], corners[4] - corners[0]};
    std::vector<Vec3> axes = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Vec3& e : edges) {
        axes.push_back(e);
        for (const Vec3& a : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)})
            axes.push_back(glm::cross(a, e));
    }
    for (const Vec3& axis : axes) {
        if (glm::dot(axis, axis) < 1e-10f) continue;
        float a0 = 1e30f, a1 = -1e30f;
        for (const Vec3& c : corners) {
            a0 = std::min(a0, glm::dot(c, axis));
            a1 = std::max(a1, glm::dot(c, axis));
        }
        float b0 = 1e30f, b1 = -1e30f;
        for (int i = 0; i < 8; ++i) {
            const Vec3 c((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z);
            b0 = std::min(b0, glm::dot(c, axis));
            b1 = std::max(b1, glm::dot(c, axis));
        }
        if (a1 <= b0 || b1 <= a0) return false;
    }
    return true;
}

bool OnTrain(const SceneObject& object, const SceneObject& train) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (o == &train) return true;
    }
    return false;
}

// The carriage seen from inside: its wheels under its floor, its panes see-through, and all along the ride
// nothing of the outside (ground, track, station) reaches into the room inside its walls.
TYPED_TEST(TrainRideTest, NothingOutsideCutsIntoTheCarriageOnTheRide) {
    SceneObject& train = this->mover->Object();
    this->world.Step();
    int wheels = 0, panes = 0;
    for (const engine::Renderer* look : this->world.Scene().template ComponentsOf<engine::Renderer>()) {
        if (!OnTrain(look->Object(), train)) continue;
        const std::string& material = look->GetMaterial()->name;
        if (material == "Rueda") {
            ++wheels;
            for (const Vec3& c : CornersIn(*look, train))
                EXPECT_LT(c.y, kit::kStationSeat.y) << look->Object().Name();
        }
        if (material == "Ventanilla") {
            ++panes;
            EXPECT_LT(look->GetMaterial()->color.a, 1.0f);
        }
    }
    EXPECT_EQ(wheels, 8);
    EXPECT_EQ(panes, 8);

    // The room inside the walls, the lining and the ceiling, a centimetre in.
    const Vec3 low(-1.39f, kit::kStationSeat.y + 0.01f, -6.87f), high(1.39f, 3.12f, 6.87f);
    std::vector<const engine::Renderer*> outside;
    for (const engine::Renderer* look : this->world.Scene().template ComponentsOf<engine::Renderer>()) {
        // The trainee's own looks (the rig's hands) ride inside.
        const SceneObject& o = look->Object();
        if (!OnTrain(o, train) && !OnTrain(o, this->rider->Object()) && !o.GetComponent<engine::NavAgent>())
            outside.push_back(look);
    }
    ASSERT_TRUE(this->WalkIntoTheStop());
    std::set<std::string> cutting;
    for (int frame = 0; frame < 60 * 90 && this->rider->playerDentro; ++frame) {
        this->world.Step();
        if (frame % 3 != 0) continue;
        for (const engine::Renderer* look : outside) {
            if (Overlaps(CornersIn(*look, train), low, high))
                cutting.insert(look->Object().Name() + " near " + this->mover->currentWaypoint->Name());
        }
    }
    EXPECT_FALSE(this->rider->playerDentro) << "the ride did not end";
    for (const std::string& c : cutting)
        ADD_FAILURE() << c << " cuts into the carriage";
}

// How far each passenger walked over 60 s and how near it came to a goal.
struct MinuteWalk {
    std::vector<engine::NavAgent*> agents;
    std::vector<float> walked, closest;
};

// Walks the scene's passengers for 60 s, checking on the way that each stays on the mesh and that agents
// keep apart, and at the end that nothing was logged as an error.
MinuteWalk WalkForAMinute(TestWorld& world) {
    MinuteWalk walk;
    std::vector<engine::NavAgent*>& agents = walk.agents;
    for (engine::Component* c : world.Scene().AllComponents()) {
        if (auto* a = dynamic_cast<engine::NavAgent*>(c)) agents.push_back(a);
    }
    std::vector<float>& walked = walk.walked;
    std::vector<float>& closest = walk.closest;
    walked.assign(agents.size(), 0.0f);
    closest.assign(agents.size(), 1e9f);
    std::vector<Vec3> last;
    for (auto* a : agents)
        last.push_back(a->Object().Position());
    // Frames each pair has stood inside one another without a break, and the longest such run.
    std::vector<int> together(agents.size() * agents.size(), 0);
    int longest = 0;
    const engine::NavigationWorld& nav = Navigation(world.engine);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        world.Step();
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const Vec3 at = agents[i]->Object().Position();
            walked[i] += glm::distance(at, last[i]);
            last[i] = at;
            closest[i] = std::min(closest[i], agents[i]->RemainingDistance());
            if (frame % 60 == 0) {
                Vec3 onMesh;
                EXPECT_TRUE(nav.NearestPoint(at, 0.2f, onMesh)) << agents[i]->Object().Name();
            }
            for (std::size_t j = i + 1; j < agents.size(); ++j) {
                const Vec3 d = at - agents[j]->Object().Position();
                int& run = together[i * agents.size() + j];
                run = glm::length(Vec3(d.x, 0.0f, d.z)) < 0.35f ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
    }
    // Brushing past one another happens; standing inside one another does not last a second.
    EXPECT_LT(longest, 60);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
    return walk;
}

// Over 60 s each passenger walks, stays on the mesh, gets near its goals, and agents keep apart.
TYPED_TEST(TrainRideTest, PassengersWalkTheStationForAMinute) {
    const MinuteWalk walk = WalkForAMinute(this->world);
    const std::vector<engine::NavAgent*>& agents = walk.agents;
    ASSERT_EQ(agents.size(), 20u);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_GT(walk.walked[i], 20.0f) << agents[i]->Object().Name();
        // It came to its re-pick distance of a goal (and so went on to another): 5 units of path for the
        // head-mounted passengers, 1 for the desktop ones.
        EXPECT_LT(walk.closest[i], TypeParam::kRepick + 0.1f) << agents[i]->Object().Name();
    }
}

// The crowd's avoidance is set for this many walkers: they keep apart, and in the jams of a crowded
// station a few may be held up for the minute.
TYPED_TEST(TrainRideTest, TwoHundredPassengersWalkTheStationForAMinute) {
    TestWorld crowded{[](engine::Scene& s) {
        s.GetEngine().GetRandom().Seed(11);
        TypeParam::Build(s, 200);
    }};
    const MinuteWalk walk = WalkForAMinute(crowded);
    ASSERT_EQ(walk.agents.size(), 200u);
    std::size_t walking = 0;
    std::string stuck;
    for (std::size_t i = 0; i < walk.agents.size(); ++i) {
        if (walk.walked[i] > 20.0f && walk.closest[i] < TypeParam::kRepick + 0.1f)
            ++walking;
        else
            stuck += " " + walk.agents[i]->Object().Name();
    }
    EXPECT_GE(walking, 190u) << "held up:" << stuck;
}

}  // namespace
}  // namespace maniobra
