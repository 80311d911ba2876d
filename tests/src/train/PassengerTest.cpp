/*
 * Checks which goal points the passenger classes choose and when they choose anew. Station builds
 * a floor, a tagged group of goals and passengers at the origin; Picks steps the world and notes
 * every known point that a passenger's agent was sent to. The head-mounted classes collect their
 * goals once at the start, while the desktop ones read the group's children at each pick, and the
 * tests change the group after the first step to tell the two apart. Failures are read from the
 * world's log.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/scene/Scene.h"
#include "src/train/passengers/PersonController1.h"
#include "src/train/passengers/PersonController1VR.h"
#include "src/train/passengers/PersonController3.h"
#include "src/train/passengers/PersonController3VR.h"

namespace maniobra {
namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

// The goal points of a test group, each a short step from the passenger standing at the origin, so that
// with a large re-pick distance every frame draws a new goal.
constexpr Vec3 kGroup{1.5f, 0, 1.5f};
constexpr Vec3 kActive{0.6f, 0, 0};
constexpr Vec3 kInactive{-0.6f, 0, 0};
constexpr Vec3 kGrandchild{0, 0, 0.6f};
constexpr Vec3 kLater{0, 0, -0.6f};

// A floor; the group "goals1" with an active child, an inactive child and a grandchild under the active
// one; passengers of class T at the origin.
template <class T>
struct Station {
    // Filled by Build with pointers to components that the scene owns, so they are valid only
    // while that scene lives.
    std::vector<T*> passengers;
    SceneObject* group = nullptr;
    bool withChildren = true;
    int count = 1;

    void Build(engine::Scene& s) {
        // The slab is 0.2 thick with its centre at -0.1, which puts its upper face at height 0,
        // where goals and passengers stand.
        s.CreateObject("Suelo").AddComponent<engine::NavSurface>(true, Vec3(20, 0.2f, 20)).center = {0, -0.1f,
                                                                                                     0};
        group = &s.CreateObject("Objetivos");
        group->SetTag("goals1");
        group->SetPosition(kGroup);
        if (withChildren) {
            SceneObject& active = s.CreateObject("Activo", group);
            active.SetPosition(kActive);
            s.CreateObject("Nieto", &active).SetPosition(kGrandchild);
            // The order of creation counts: the active child is Child(0) and this one Child(1),
            // and tests reach them by these indices.
            SceneObject& inactive = s.CreateObject("Inactivo", group);
            inactive.SetPosition(kInactive);
            inactive.SetActive(false);
        }
        for (int i = 0; i < count; ++i) {
            // Numbering starts at 1, so the first passenger is "Pasajero1", the name that the log
            // checks expect.
            SceneObject& figure = s.CreateObject("Pasajero" + std::to_string(i + 1));
            figure.AddComponent<engine::NavAgent>().speed = 0.5f;
            passengers.push_back(&figure.AddComponent<T>());
        }
    }
};

// Height is left out, as the agent may place its destination slightly off the floor. The goal
// points lie much further apart than 0.05, so a destination fits one name at most.
bool SamePlace(const Vec3& a, const Vec3& b) {
    return std::abs(a.x - b.x) < 0.05f && std::abs(a.z - b.z) < 0.05f;
}

// The goal points that the passenger's agent was sent to over `frames` frames.
template <class T>
std::set<std::string> Picks(TestWorld& world, T& passenger, int frames) {
    // A set holds each name once however often it is drawn. A destination that fits none of the
    // points is not recorded.
    std::set<std::string> seen;
    const std::pair<const char*, Vec3> names[] = {{"group", kGroup},
                                                  {"active", kActive},
                                                  {"inactive", kInactive},
                                                  {"grandchild", kGrandchild},
                                                  {"later", kLater}};
    for (int i = 0; i < frames; ++i) {
        world.Step();
        const Vec3 to = passenger.template GetComponentOf<engine::NavAgent>().Destination();
        for (const auto& [name, at] : names)
            if (SamePlace(to, at)) seen.insert(name);
    }
    return seen;
}

// Derives from the passenger class to make its goal list and current index public for the tests,
// and adds a short way to reach other components of the same object.
template <class Base>
struct Probe : Base {
    template <class C>
    C& GetComponentOf() {
        return this->Object().template GetComponent<C>().Get();
    }
    using Base::currentGoalIndex;
    using Base::goalPositions;
};

// Gives the same access to components for the desktop classes, whose goal list is not inspected
// here.
template <class Base>
struct DesktopProbe : Base {
    template <class C>
    C& GetComponentOf() {
        return this->Object().template GetComponent<C>().Get();
    }
};

TEST(HeadMountedPassenger, GoalsAreTheActiveDescendantsAtStartNeverTheGroupItself) {
    Station<Probe<PersonController1VR>> station;
    TestWorld world([&](engine::Scene& s) { station.Build(s); });
    auto& passenger = *station.passengers[0];
    passenger.collisionRadius = 100.0f;  // a new goal every frame
    world.Step();
    EXPECT_EQ(passenger.CharacterState(), NpcState::Walking);
    ASSERT_EQ(passenger.goalPositions.size(), 3u);  // the group, the active child, the grandchild
    // Entry 0 is the group itself. It stays in the list but is not drawn, as the picks below show.
    EXPECT_EQ(passenger.goalPositions[0].TryGet(), station.group);
    world.Scene().CreateObject("Despues", station.group).SetPosition(kLater);
    // A new child and a newly activated one both come after the list was made, so neither may turn
    // up among the picks.
    station.group->Child(1).SetActive(true);
    // With two goals to draw from, 200 frames make it practically certain that both are seen.
    const auto seen = Picks(world, passenger, 200);
    EXPECT_EQ(seen, (std::set<std::string>{"active", "grandchild"}));
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST(DesktopPassenger, GoalsAreTheDirectChildrenReadAtEveryPick) {
    Station<DesktopProbe<PersonController1>> station;
    TestWorld world([&](engine::Scene& s) { station.Build(s); });
    auto& passenger = *station.passengers[0];
    world.Step();
    EXPECT_EQ(passenger.CharacterState, NpcState::Walking);
    auto seen = Picks(world, passenger, 200);
    // Direct children count whether active or not, and the grandchild is left out: the opposite of
    // the head-mounted rule on both points.
    EXPECT_EQ(seen, (std::set<std::string>{"active", "inactive"}));
    world.Scene().CreateObject("Despues", station.group).SetPosition(kLater);
    // The child added in between is found without a restart, because the children are read again
    // at each pick.
    seen = Picks(world, passenger, 200);
    EXPECT_TRUE(seen.count("later"));
    EXPECT_FALSE(seen.count("grandchild"));
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST(HeadMountedPassenger, AOneGoalSetAlwaysGivesThatGoal) {
    Station<Probe<PersonController1VR>> station;
    TestWorld world([&](engine::Scene& s) {
        station.Build(s);
        station.group->Child(0).Child(0).SetParent(nullptr);  // the grandchild leaves the group
    });
    auto& passenger = *station.passengers[0];
    passenger.collisionRadius = 100.0f;
    EXPECT_EQ(Picks(world, passenger, 50), std::set<std::string>{"active"});
    // The list is now the group at index 0 and the active child at index 1, so 1 is the only index
    // that can be drawn.
    EXPECT_EQ(passenger.currentGoalIndex, 1);
}

// The re-pick test is strict: a passenger standing at its goal with exactly its radius of path left stays;
// a radius a little larger sends it on.
TEST(HeadMountedPassenger, ARemainingDistanceEqualToTheRadiusDoesNotRepick) {
    Station<Probe<PersonController1VR>> station;
    TestWorld world([&](engine::Scene& s) { station.Build(s); });
    auto& passenger = *station.passengers[0];
    auto& agent = passenger.template GetComponentOf<engine::NavAgent>();
    // A remaining distance is not below 0, so the passenger keeps its first goal until the radius
    // is raised.
    passenger.collisionRadius = 0.0f;
    world.Step();
    const int first = passenger.currentGoalIndex;
    // Four seconds at speed 0.5 cover up to 2 units, more than the 0.6 to the goal, so the
    // passenger has arrived.
    world.StepSeconds(4.0f);
    EXPECT_EQ(passenger.currentGoalIndex, first);
    const Vec3 goal = agent.Destination();
    EXPECT_TRUE(SamePlace(passenger.Object().Position(), goal));
    // The radius is set to the very distance the agent reports, so a test with "less than or
    // equal" would pick again in the following 120 frames.
    passenger.collisionRadius = agent.RemainingDistance();
    world.Step(120);
    EXPECT_TRUE(SamePlace(agent.Destination(), goal));
    passenger.collisionRadius += 0.01f;
    bool moved = false;
    // A new draw may give the same goal again, so one frame proves nothing; the loop goes on until
    // the destination changes or 120 frames have passed.
    for (int i = 0; i < 120 && !moved; ++i) {
        world.Step();
        moved = !SamePlace(agent.Destination(), goal);
    }
    EXPECT_TRUE(moved);
}

TEST(DesktopPassenger, AOneChildGroupAlwaysGivesThatChild) {
    Station<DesktopProbe<PersonController1>> station;
    TestWorld world([&](engine::Scene& s) {
        station.Build(s);
        // Done inside the builder, before the first frame, so that the passenger only ever meets
        // the group with its one child.
        station.group->Child(1).SetParent(nullptr);  // the inactive child leaves the group
    });
    EXPECT_EQ(Picks(world, *station.passengers[0], 50), std::set<std::string>{"active"});
}

// A group without goals is the scene's fault: an error line for the passenger, never a crash.
TEST(PassengerGoals, AGroupWithoutGoalsIsAnErrorLinePerPick) {
    Station<PersonController1VR> mounted;
    mounted.withChildren = false;
    TestWorld vr([&](engine::Scene& s) { mounted.Build(s); });
    vr.Step(3);
    EXPECT_GE(vr.Log().ErrorCount(), 1u);
    // The first line names the object and then the class, so the fault can be traced to one
    // passenger.
    EXPECT_TRUE(vr.Log().Lines()[0].text.starts_with("Pasajero1/PersonController1VR: "))
        << vr.Log().Lines()[0].text;

    Station<PersonController1> desktop;
    desktop.withChildren = false;
    TestWorld windows([&](engine::Scene& s) { desktop.Build(s); });
    windows.Step(3);
    EXPECT_GE(windows.Log().ErrorCount(), 1u);
    EXPECT_TRUE(windows.Log().Lines()[0].text.starts_with("Pasajero1/PersonController1: "));
}

TEST(PassengerGoals, EachClassWalksItsOwnGroup) {
    Station<PersonController3> station;
    TestWorld world([&](engine::Scene& s) {
        station.Build(s);
        // The tag is changed before the first step, since the passenger looks for its group once
        // the world runs.
        station.group->SetTag("goals3");
    });
    world.Step();
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
    Station<PersonController3VR> other;
    TestWorld wrong([&](engine::Scene& s) { other.Build(s); });  // its group is tagged "goals1"
    wrong.Step();
    // The group exists but has another class's tag, so this passenger finds no goals and logs an
    // error instead of using it.
    ASSERT_GE(wrong.Log().ErrorCount(), 1u);
    EXPECT_TRUE(wrong.Log().Lines()[0].text.starts_with("Pasajero1/PersonController3VR: "));
}

TEST(PassengerGoals, TwoPassengersOfOneClassWanderIndependently) {
    Station<Probe<PersonController1VR>> station;
    station.count = 2;
    TestWorld world([&](engine::Scene& s) { station.Build(s); });
    // A fixed seed makes the draws, and so the count below, repeatable.
    world.engine.GetRandom().Seed(3);
    for (auto* p : station.passengers)
        p->collisionRadius = 100.0f;
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        world.Step();
        // The comparison adds 1 for a frame where the indices differ and 0 otherwise. Two goals
        // drawn independently differ in about 50 of 100 frames; passengers in lockstep would give
        // 0, and passengers that always took opposite goals 100.
        differ += station.passengers[0]->currentGoalIndex != station.passengers[1]->currentGoalIndex;
    }
    // Each draws its own goals from the shared generator: they part about half the time.
    EXPECT_GT(differ, 20);
    EXPECT_LT(differ, 80);
}

}  // namespace
}  // namespace maniobra
