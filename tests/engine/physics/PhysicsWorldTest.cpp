#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/CapsuleVolume.h"
#include "engine/physics/MeshVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereVolume.h"
#include "support/ContactLog.h"

namespace engine {
namespace {

using testing_support::ContactLog;
using testing_support::TestWorld;

struct PhysicsFixture : ::testing::Test {
    // Declared before the world, which sets them while it builds the scene.
    SceneObject* mover = nullptr;
    SceneObject* target = nullptr;
    SphereVolume* moverVolume = nullptr;
    BoxVolume* box = nullptr;
    ContactLog* moverLog = nullptr;
    ContactLog* targetLog = nullptr;
    TestWorld world{[this](Scene& s) {
        mover = &s.CreateObject("Mover");
        mover->SetPosition({-5, 0, 0});
        moverVolume = &mover->AddComponent<SphereVolume>(0.25f);
        moverLog = &mover->AddComponent<ContactLog>();
        target = &s.CreateObject("Target");
        box = &target->AddComponent<BoxVolume>(Vec3(1.0f));
        box->isTrigger = true;
        targetLog = &target->AddComponent<ContactLog>();
    }};
};

TEST_F(PhysicsFixture, TriggerOverlapReportsEnterAndExitOnBothSides) {
    world.Step();
    EXPECT_TRUE(moverLog->events.empty());
    mover->SetPosition({0.6f, 0, 0});  // sphere reaches into the box
    world.Step();
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter Target"}));
    EXPECT_EQ(targetLog->events, (std::vector<std::string>{"enter Mover"}));
    world.Step(3);
    EXPECT_EQ(moverLog->events.size(), 1u);
    mover->SetPosition({0.8f, 0, 0});  // just apart
    world.Step();
    EXPECT_EQ(targetLog->events, (std::vector<std::string>{"enter Mover", "exit Mover"}));
}

TEST_F(PhysicsFixture, ADisabledVolumeMakesNoContactsAndReenablingEntersAgain) {
    box->SetEnabled(false);
    mover->SetPosition({0, 0, 0});
    world.Step(2);
    EXPECT_TRUE(moverLog->events.empty());
    box->SetEnabled(true);
    world.Step();
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter Target"}));
    // Switching off while inside ends the overlap without an exit; on again enters anew.
    box->SetEnabled(false);
    world.Step();
    box->SetEnabled(true);
    world.Step();
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter Target", "enter Target"}));
}

TEST_F(PhysicsFixture, ContactsFollowTheParentsPoseAndScale) {
    SceneObject& holder = world.Scene().CreateObject("Holder");
    mover->SetParent(&holder, false);
    mover->SetLocalPosition({1, 0, 0});
    holder.SetPosition({3, 0, 0});
    world.Step();
    EXPECT_TRUE(moverLog->events.empty());
    holder.SetRotation(Euler(0, 180, 0));  // local +x now points to world -x: mover at (2, 0, 0)
    holder.SetLocalScale(Vec3(2.0f));      // at (1, 0, 0), radius 0.5: touches the box
    world.Step();
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter Target"}));
}

TEST_F(PhysicsFixture, TwoSolidsWithoutBodiesMakeNoEvents) {
    box->isTrigger = false;
    mover->SetPosition({0, 0, 0});
    world.Step(2);
    EXPECT_TRUE(moverLog->events.empty());
}

TEST_F(PhysicsFixture, APairAtRestStaysInContactUntilOneMoves) {
    mover->SetPosition({0.6f, 0, 0});
    world.Step();
    ASSERT_EQ(moverLog->events, (std::vector<std::string>{"enter Target"}));
    // Neither moves: the pair is not tested again, and its contact goes on.
    world.Step(120);
    EXPECT_EQ(moverLog->events.size(), 1u);
    EXPECT_TRUE(Physics(world.engine).Overlapping(*moverVolume, *box));
    // The trigger's grandparent moves it away: only then does the contact end.
    SceneObject& holder = world.Scene().CreateObject("Holder");
    SceneObject& middle = world.Scene().CreateObject("Middle", &holder);
    target->SetParent(&middle, true);
    world.Step(5);
    EXPECT_EQ(moverLog->events.size(), 1u);
    holder.SetPosition({0, 3, 0});
    world.Step();
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter Target", "exit Target"}));
}

TEST_F(PhysicsFixture, ASolidThatGainsABodyReportsItsCollisions) {
    // Two solids without bodies never pair; a body added later makes the touching pair report.
    box->isTrigger = false;
    mover->SetPosition({0.6f, 0, 0});
    world.Step(2);
    EXPECT_TRUE(moverLog->events.empty());
    mover->AddComponent<RigidBody>().SetKinematic(true);
    world.Step();
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"hit Target"}));
    EXPECT_EQ(targetLog->events, (std::vector<std::string>{"hit Mover"}));
}

// A moved volume's bounds in the broadphase follow its shape as turned and scaled when it moved: each case
// turns or scales a trigger as it moves it next to a still sphere that only the turned or scaled shape
// reaches, and they meet.
TEST(PhysicsWorldTest, AMovedVolumesBoundsFollowItsTurnAndScale) {
    struct Case {
        const char* name;
        bool sphere;  // else a box
        Vec3 size;    // the box's size, or the sphere's radius in x
        Vec3 scale;
        Vec3 turn;  // Euler angles, degrees
    };
    const Case cases[] = {
        {"a turned box", false, {4.0f, 0.2f, 0.2f}, Vec3(1.0f), {0, 90, 0}},
        {"a box scaled along one axis", false, Vec3(1.0f), {1, 1, 4}, {0, 0, 0}},
        {"a turned and scaled box", false, {0.2f, 1.0f, 0.2f}, {1, 4, 1}, {90, 0, 0}},
        {"a scaled sphere", true, Vec3(0.25f), Vec3(6.0f), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* moved = nullptr;
        ContactLog* log = nullptr;
        TestWorld world([&](Scene& s) {
            SceneObject& still = s.CreateObject("Still");
            // Reaches from z = 1.45 to 1.95.
            still.SetPosition({0, 0, 1.7f});
            still.AddComponent<SphereVolume>(0.25f);
            log = &still.AddComponent<ContactLog>();
            moved = &s.CreateObject("Moved");
            moved->SetPosition({-20, 0, 0});
            ContactVolume& v = c.sphere
                                   ? static_cast<ContactVolume&>(moved->AddComponent<SphereVolume>(c.size.x))
                                   : moved->AddComponent<BoxVolume>(c.size);
            v.isTrigger = true;
        });
        world.Step();
        moved->SetPosition({0, 0, 0});
        moved->SetLocalRotation(Euler(c.turn));
        moved->SetLocalScale(c.scale);
        world.Step();
        EXPECT_EQ(log->events, (std::vector<std::string>{"enter Moved"}));
    }
}

// A floor tile without a body and, standing on it, a small tool with one.
struct FloorAndToolFixture : ::testing::Test {
    SceneObject* floor = nullptr;
    SceneObject* tool = nullptr;
    RigidBody* body = nullptr;
    TestWorld world{[this](Scene& s) {
        floor = &s.CreateObject("Floor");
        floor->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxVolume>(Vec3(4, 1, 4));
        tool = &s.CreateObject("Tool");
        tool->SetPosition({0, 0.5f, 0});
        tool->AddComponent<BoxVolume>(Vec3(0.2f));
        body = &tool->AddComponent<RigidBody>();
    }};
};

TEST_F(FloorAndToolFixture, ABodyFallsWhenTheFloorUnderItIsMovedAway) {
    world.StepSeconds(1.0f);
    EXPECT_NEAR(tool->Position().y, 0.1f, 0.03f);
    // A floor at rest for a second is still where code puts it next.
    floor->SetPosition({10, -0.5f, 0});
    world.StepSeconds(0.5f);
    EXPECT_LT(tool->Position().y, -0.5f);
}

// Solids without a body stay out of the dynamics world while no body takes part: moved meanwhile, they
// are met where they stand once a body takes part (first at the start, then after its body was off).
TEST_F(FloorAndToolFixture, SolidsMovedWhileNoBodyTakesPartAreMetWhereTheyStandWhenOneDoes) {
    body->SetEnabled(false);
    for (const float x : {10.0f, -10.0f}) {
        SCOPED_TRACE(x);
        world.Step(3);
        floor->SetPosition({x, -0.5f, 0});
        world.Step(3);
        tool->SetPosition({x, 0.5f, 0});
        body->SetEnabled(true);
        world.StepSeconds(1.0f);
        EXPECT_NEAR(tool->Position().y, 0.1f, 0.03f);
        EXPECT_NEAR(tool->Position().x, x, 0.05f);
        body->SetEnabled(false);
    }
}

TEST(PhysicsWorldTest, AMeshWithAnIndexPastItsVerticesIsAnErrorLineNotACrash) {
    TestWorld world([](Scene& s) {
        MeshVolume::Triangles t = MeshVolume::Box(Vec3(1));
        t.indices[4] = 99;
        s.CreateObject("Broken").AddComponent<MeshVolume>(std::move(t));
        s.CreateObject("Ball").AddComponent<SphereVolume>(0.5f).isTrigger = true;
    });
    world.Step(2);
    EXPECT_EQ(world.Log().ErrorCount(), 1u);
    EXPECT_TRUE(world.Log().Contains("Broken/MeshVolume: mesh volume: index 99 past its 8 vertices",
                                     LogLevel::Error));
    EXPECT_FALSE(Physics(world.engine).Raycast({0, 0, -5}, {0, 0, 1}, 4.4f));
    EXPECT_TRUE(Physics(world.engine).Raycast({0, 0, -5}, {0, 0, 1}));
}

TEST(PhysicsWorldTest, LongRaysPastAVolumeNeverHitItFarAway) {
    // Rays a million units long that pass beside a turned box, within its bounds' margin: a hit, if any,
    // lies on the box.
    SceneObject* box = nullptr;
    TestWorld world([&](Scene& s) {
        box = &s.CreateObject("Caja");
        box->SetPosition({3.0f, 0.6f, 4.0f});
        box->SetRotation(Euler(0.0f, 30.0f, 0.0f));
        box->AddComponent<BoxVolume>(Vec3(1.0f, 0.8f, 0.6f));
    });
    world.Step();
    box->SetPosition({3.0f, 0.6f, 4.01f});  // new bounds, widened for the motion
    world.Step();
    const Vec3 eye(0.5f, 1.2f, -1.0f);
    int hits = 0;
    for (float x = 2.0f; x <= 4.0f; x += 0.02f) {
        for (float y = -0.2f; y <= 1.4f; y += 0.05f) {
            const auto hit = Physics(world.engine).Raycast(eye, Vec3(x, y, 4.0f) - eye);
            if (!hit) continue;
            ++hits;
            EXPECT_LT(glm::distance(hit->point, box->Position()), 1.0f) << x << " " << y;
        }
    }
    EXPECT_GT(hits, 100);
}

TEST(PhysicsWorldTest, ADynamicBodyFallsOntoASolidFloorAndReportsTheHit) {
    ContactLog* log = nullptr;
    SceneObject* tool = nullptr;
    TestWorld world([&](Scene& s) {
        SceneObject& floor = s.CreateObject("Floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxVolume>(Vec3(20, 1, 20));
        tool = &s.CreateObject("Tool");
        tool->SetPosition({0, 2, 0});
        tool->AddComponent<BoxVolume>(Vec3(0.2f));
        tool->AddComponent<RigidBody>();
        log = &tool->AddComponent<ContactLog>();
    });
    world.StepSeconds(0.3f);
    EXPECT_LT(tool->Position().y, 1.7f);
    EXPECT_TRUE(log->events.empty());
    world.StepSeconds(2.0f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"hit Floor"}));
    EXPECT_NEAR(tool->Position().y, 0.1f, 0.03f);
}

// Whether volumes join one at a time or many in one step (a load), the same pairs are found: overlapping
// triggers enter at the first step, and a body lands on the floor tile under it.
TEST(PhysicsWorldTest, VolumesJoiningInBulkFindTheSamePairsAsAFew) {
    for (const int tiles : {1, 200}) {
        SCOPED_TRACE(tiles);
        std::vector<ContactLog*> triggers;
        ContactLog* tool = nullptr;
        TestWorld world([&](Scene& s) {
            // Floor tiles side by side, solids without a body; the tool falls on the first.
            for (int i = 0; i < tiles; ++i) {
                SceneObject& tile = s.CreateObject("Tile" + std::to_string(i));
                tile.SetPosition({2.0f * static_cast<float>(i), -0.5f, 0});
                tile.AddComponent<BoxVolume>(Vec3(2, 1, 2));
            }
            // Pairs of overlapping triggers, one pair per tile, above the floor.
            for (int i = 0; i < 2 * tiles; ++i) {
                SceneObject& o = s.CreateObject("Trigger" + std::to_string(i));
                o.SetPosition({2.0f * static_cast<float>(i / 2) + 0.3f * static_cast<float>(i % 2), 5, 0});
                o.AddComponent<SphereVolume>(0.25f).isTrigger = true;
                triggers.push_back(&o.AddComponent<ContactLog>());
            }
            SceneObject& t = s.CreateObject("Tool");
            t.SetPosition({0, 1, 0});
            t.AddComponent<BoxVolume>(Vec3(0.2f));
            t.AddComponent<RigidBody>();
            tool = &t.AddComponent<ContactLog>();
        });
        world.Step();
        for (int i = 0; i < 2 * tiles; ++i) {
            const std::string partner = "Trigger" + std::to_string(i ^ 1);
            EXPECT_EQ(triggers[static_cast<std::size_t>(i)]->events,
                      (std::vector<std::string>{"enter " + partner}));
        }
        world.StepSeconds(2.0f);
        EXPECT_EQ(tool->events, (std::vector<std::string>{"hit Tile0"}));
        EXPECT_EQ(triggers[0]->events.size(), 1u);
    }
}

// A row of `pairs` trigger pairs 3 m apart along x: "Still<i>" at height 0 with a contact log, and
// "Mover<i>" above it at `moverHeight`.
void AddTriggerPairs(Scene& s, int pairs, float moverHeight, std::vector<SceneObject*>& movers,
                     std::vector<ContactLog*>& logs) {
    for (int i = 0; i < pairs; ++i) {
        const float x = 3.0f * static_cast<float>(i);
        SceneObject& still = s.CreateObject("Still" + std::to_string(i));
        still.SetPosition({x, 0, 0});
        still.AddComponent<SphereVolume>(0.25f).isTrigger = true;
        logs.push_back(&still.AddComponent<ContactLog>());
        SceneObject& mover = s.CreateObject("Mover" + std::to_string(i));
        mover.SetPosition({x, moverHeight, 0});
        mover.AddComponent<SphereVolume>(0.25f).isTrigger = true;
        movers.push_back(&mover);
    }
}

// Whether a few or many volumes move between two steps, and whether a few or many join a world that
// already holds many, the same pairs begin and end and rays see where everything went.
TEST(PhysicsWorldTest, ManyVolumesMovingOrJoiningAtOnceFindTheSamePairsAsAFew) {
    struct Case {
        int pairs;  // trigger pairs apart at the load
        int late;   // triggers that join later, each onto a pair's still one
    };
    for (const Case c : {Case{1, 1}, Case{200, 200}, Case{300, 70}}) {
        SCOPED_TRACE(testing::Message() << c.pairs << " pairs, " << c.late << " late");
        std::vector<SceneObject*> movers;
        std::vector<ContactLog*> logs;
        TestWorld world([&](Scene& s) { AddTriggerPairs(s, c.pairs, 5.0f, movers, logs); });
        PhysicsWorld& physics = Physics(world.engine);
        world.Step();
        const float lastX = 3.0f * static_cast<float>(c.pairs - 1);
        for (int round = 0; round < 2; ++round) {
            for (SceneObject* m : movers)
                m->SetPosition(m->Position() * Vec3(1, 0, 1) + Vec3(0, 0.2f, 0));
            const auto down = physics.Raycast({lastX, 10, 0}, {0, -1, 0});
            ASSERT_TRUE(down);
            EXPECT_EQ(down->object->Name(), "Mover" + std::to_string(c.pairs - 1));
            EXPECT_NEAR(down->distance, 9.55f, 1e-3f);
            world.Step();
            for (SceneObject* m : movers)
                m->SetPosition(m->Position() * Vec3(1, 0, 1) + Vec3(0, 5, 0));
            world.Step();
        }
        for (int i = 0; i < c.pairs; ++i) {
            const std::string mover = "Mover" + std::to_string(i);
            const std::vector<std::string> expected = {"enter " + mover, "exit " + mover, "enter " + mover,
                                                       "exit " + mover};
            ASSERT_EQ(logs[static_cast<std::size_t>(i)]->events, expected) << "Still" << i;
        }
        for (int i = 0; i < c.late; ++i) {
            SceneObject& late = world.Scene().CreateObject("Late" + std::to_string(i));
            late.SetPosition({3.0f * static_cast<float>(i) + 0.1f, 0, 0});
            late.AddComponent<SphereVolume>(0.25f).isTrigger = true;
        }
        world.Step();
        for (int i = 0; i < c.pairs; ++i) {
            const auto& events = logs[static_cast<std::size_t>(i)]->events;
            ASSERT_EQ(events.size(), i < c.late ? 5u : 4u) << "Still" << i;
            if (i < c.late) {
                EXPECT_EQ(events.back(), "enter Late" + std::to_string(i));
            }
        }
    }
}

// Many volumes moving a little each step (within the bounds kept round them) while a few move into a
// contact and out again: only the few find their pairs, and rays see both kinds where they went.
TEST(PhysicsWorldTest, AFewCrossingAmongManyJitteringFindTheirPairs) {
    constexpr int kPairs = 300;
    constexpr int kCrossing = 3;
    std::vector<SceneObject*> movers;
    std::vector<ContactLog*> logs;
    TestWorld world([&](Scene& s) { AddTriggerPairs(s, kPairs, 1.0f, movers, logs); });
    PhysicsWorld& physics = Physics(world.engine);
    world.Step();
    float jitter = 0.001f;
    // `low`: the crossing movers' height this step; the others stay at 1 and jitter.
    const auto stepAt = [&](float low) {
        jitter = -jitter;
        for (int i = 0; i < kPairs; ++i) {
            const float y = i < kCrossing ? low : 1.0f + jitter;
            movers[static_cast<std::size_t>(i)]->SetPosition({3.0f * static_cast<float>(i), y, 0});
        }
        world.Step();
    };
    for (int i = 0; i < 4; ++i)
        stepAt(1.0f);
    for (const ContactLog* log : logs)
        ASSERT_TRUE(log->events.empty());
    stepAt(0.3f);
    const auto down = physics.Raycast({3.0f, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->object->Name(), "Mover1");
    EXPECT_NEAR(down->distance, 9.45f, 1e-3f);
    const auto far = physics.Raycast({300.0f, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(far);
    EXPECT_EQ(far->object->Name(), "Mover100");
    EXPECT_NEAR(far->distance, 8.75f - jitter, 1e-4f);
    stepAt(0.3f);
    stepAt(1.0f);
    for (int i = 0; i < kPairs; ++i) {
        const std::string mover = "Mover" + std::to_string(i);
        const std::vector<std::string> expected =
            i < kCrossing ? std::vector<std::string>{"enter " + mover, "exit " + mover}
                          : std::vector<std::string>{};
        ASSERT_EQ(logs[static_cast<std::size_t>(i)]->events, expected) << "Still" << i;
    }
}

// Volumes that keep moving on, step after step, into places where none of them was when the trees were
// last built: all of them at once, a few hundred or over a thousand (their pairs found in one pass over
// the trees), or a few among many that jitter (each looking for its own), they meet what waits there and
// rays find them there.
TEST(PhysicsWorldTest, VolumesMovingOnStepAfterStepMeetWhatWaitsAhead) {
    struct Case {
        int marching;   // move one unit along z a step, towards a trigger waiting five units on
        int jittering;  // move a little up and down in place
    };
    for (const Case c : {Case{200, 0}, Case{3, 300}, Case{1100, 0}}) {
        SCOPED_TRACE(testing::Message() << c.marching << " marching, " << c.jittering << " jittering");
        std::vector<SceneObject*> marchers;
        std::vector<SceneObject*> jitterers;
        std::vector<ContactLog*> logs;
        TestWorld world([&](Scene& s) {
            for (int i = 0; i < c.marching; ++i) {
                const float x = 3.0f * static_cast<float>(i);
                SceneObject& m = s.CreateObject("Marcher" + std::to_string(i));
                m.SetPosition({x, 0, 0});
                m.AddComponent<SphereVolume>(0.25f).isTrigger = true;
                marchers.push_back(&m);
                // A little lower, so that a ray from above meets the marcher first.
                SceneObject& waiting = s.CreateObject("Waiting" + std::to_string(i));
                waiting.SetPosition({x, -0.3f, 5});
                waiting.AddComponent<SphereVolume>(0.25f).isTrigger = true;
                logs.push_back(&waiting.AddComponent<ContactLog>());
            }
            for (int i = 0; i < c.jittering; ++i) {
                SceneObject& j = s.CreateObject("Jitter" + std::to_string(i));
                j.SetPosition({3.0f * static_cast<float>(i), 0, -20});
                j.AddComponent<SphereVolume>(0.25f).isTrigger = true;
                jitterers.push_back(&j);
            }
        });
        PhysicsWorld& physics = Physics(world.engine);
        world.Step();
        for (int step = 1; step <= 5; ++step) {
            for (SceneObject* m : marchers)
                m->SetPosition(m->Position() + Vec3(0, 0, 1));
            for (SceneObject* j : jitterers)
                j->SetPosition({j->Position().x, step % 2 == 0 ? 0.0f : 0.001f, -20});
            world.Step();
            const std::size_t expected = step == 5 ? 1 : 0;
            for (int i = 0; i < c.marching; ++i)
                ASSERT_EQ(logs[static_cast<std::size_t>(i)]->events.size(), expected) << "Waiting" << i;
        }
        for (int i = 0; i < c.marching; ++i) {
            EXPECT_EQ(logs[static_cast<std::size_t>(i)]->events.front(), "enter Marcher" + std::to_string(i));
            const auto down = physics.Raycast({3.0f * static_cast<float>(i), 10, 5}, {0, -1, 0});
            ASSERT_TRUE(down);
            EXPECT_EQ(down->object->Name(), "Marcher" + std::to_string(i));
        }
    }
}

// A moving tree built again in bulk after one volume joined it one by one (moved alone between steps, seen
// by a ray) and another left it (came to rest), so that it holds as many as at its last build: the one
// that joined is still found, by rays and by contacts.
TEST(PhysicsWorldTest, AMovingTreeBuiltAgainAfterOneJoinedAndAnotherLeftStillHoldsTheOneThatJoined) {
    constexpr int kMarching = 200;
    std::vector<SceneObject*> marchers;
    SceneObject* quitter = nullptr;
    SceneObject* starter = nullptr;
    SceneObject* late = nullptr;
    ContactLog* gateLog = nullptr;
    TestWorld world([&](Scene& s) {
        for (int i = 0; i < kMarching; ++i) {
            SceneObject& m = s.CreateObject("Marcher" + std::to_string(i));
            m.SetPosition({3.0f * static_cast<float>(i), 0, 0});
            m.AddComponent<SphereVolume>(0.25f).isTrigger = true;
            marchers.push_back(&m);
        }
        const auto trigger = [&s](const char* name, const Vec3& at) {
            SceneObject& o = s.CreateObject(name);
            o.SetPosition(at);
            o.AddComponent<SphereVolume>(0.25f).isTrigger = true;
            return &o;
        };
        quitter = trigger("Quitter", {0, 0, -10});
        starter = trigger("Starter", {10, 0, -10});
        late = trigger("Late", {20, 0, -10});
        gateLog = &trigger("Gate", {10, 0, -14})->AddComponent<ContactLog>();
    });
    PhysicsWorld& physics = Physics(world.engine);
    world.Step();
    const auto march = [&] {
        for (SceneObject* m : marchers)
            m->SetPosition(m->Position() + Vec3(0, 0, 1));
    };
    const auto startAt = [&](float z) { starter->SetPosition({10, 0, z}); };
    // The marchers and the quitter start moving together.
    march();
    quitter->SetPosition({0, 0, -11});
    world.Step();
    // Between steps, the starter alone: the ray makes it join the moving tree then.
    startAt(-10.5f);
    ASSERT_TRUE(physics.Raycast({10, 10, -10.5f}, {0, -1, 0}));
    // The quitter stops and comes to rest; the starter goes on with the marchers.
    march();
    startAt(-11);
    world.Step();
    // The late one starts moving with them: the moving tree is built again.
    march();
    startAt(-11.5f);
    late->SetPosition({20, 0, -11});
    world.Step();
    for (const auto& [object, at] :
         {std::pair{starter, Vec3(10, 0, -11.5f)}, std::pair{quitter, Vec3(0, 0, -11)},
          std::pair{late, Vec3(20, 0, -11)}}) {
        const auto down = physics.Raycast(at + Vec3(0, 10, 0), {0, -1, 0});
        ASSERT_TRUE(down) << object->Name();
        EXPECT_EQ(down->object, object);
    }
    // With the marchers, the starter goes on into the gate.
    march();
    startAt(-13.6f);
    world.Step();
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"enter Starter"}));
}

// Trees built in bulk and then changed one volume at a time (volumes that came to rest, volumes destroyed)
// and built in bulk again: every pair begins and ends once, and rays find what is left, where it is.
TEST(PhysicsWorldTest, TreesBuiltInBulkKeepTheirPairsThroughRestsRemovalsAndRejoins) {
    constexpr int kPairs = 300;
    std::vector<SceneObject*> movers;
    std::vector<ContactLog*> logs;
    TestWorld world([&](Scene& s) { AddTriggerPairs(s, kPairs, 5.0f, movers, logs); });
    PhysicsWorld& physics = Physics(world.engine);
    world.Step();
    // All movers onto their stills at once, then at rest long enough to go back among the resting.
    for (SceneObject* m : movers)
        m->SetPosition(m->Position() * Vec3(1, 0, 1) + Vec3(0, 0.2f, 0));
    world.Step(6);
    for (int i = 1; i < kPairs; i += 2)
        world.Scene().Destroy(*world.Scene().Find("Still" + std::to_string(i)));
    world.Step();
    // One late trigger beside each still's place, all at once.
    for (int i = 0; i < kPairs; ++i) {
        SceneObject& late = world.Scene().CreateObject("Late" + std::to_string(i));
        late.SetPosition({3.0f * static_cast<float>(i) + 0.1f, 0, 0});
        late.AddComponent<SphereVolume>(0.25f).isTrigger = true;
    }
    world.Step();
    for (SceneObject* m : movers)
        m->SetPosition(m->Position() * Vec3(1, 0, 1) + Vec3(0, 5, 0));
    world.Step();
    for (int i = 0; i < kPairs; i += 2) {
        const std::string n = std::to_string(i);
        const std::vector<std::string> expected = {"enter Mover" + n, "enter Late" + n, "exit Mover" + n};
        ASSERT_EQ(logs[static_cast<std::size_t>(i)]->events, expected) << "Still" << i;
    }
    for (int i = 0; i < kPairs; ++i) {
        SCOPED_TRACE(i);
        const float x = 3.0f * static_cast<float>(i);
        const auto down = physics.Raycast({x, 10, 0}, {0, -1, 0});
        ASSERT_TRUE(down);
        EXPECT_EQ(down->object->Name(), "Mover" + std::to_string(i));
        EXPECT_NEAR(down->distance, 4.75f, 1e-3f);
        const auto late = physics.Raycast({x + 0.1f, -10, 0}, {0, 1, 0}, 12.0f);
        ASSERT_TRUE(late);
        EXPECT_EQ(late->object->Name(), "Late" + std::to_string(i));
        // Beside the late one: the still, unless it was destroyed.
        const auto still = physics.Raycast({x - 0.2f, -10, 0}, {0, 1, 0}, 12.0f);
        if (i % 2 == 0) {
            ASSERT_TRUE(still);
            EXPECT_EQ(still->object->Name(), "Still" + std::to_string(i));
        } else {
            EXPECT_FALSE(still);
        }
    }
}

TEST(PhysicsWorldTest, KinematicBodiesStayWhereCodePutsThem) {
    SceneObject* tool = nullptr;
    RigidBody* body = nullptr;
    TestWorld world([&](Scene& s) {
        tool = &s.CreateObject("Tool");
        tool->SetPosition({0, 2, 0});
        tool->AddComponent<SphereVolume>(0.1f);
        body = &tool->AddComponent<RigidBody>();
        body->SetKinematic(true);
    });
    world.Step(30);
    EXPECT_FLOAT_EQ(tool->Position().y, 2.0f);
    tool->SetPosition({1, 3, 0});
    world.Step(5);
    EXPECT_FLOAT_EQ(tool->Position().y, 3.0f);
    body->SetKinematic(false);
    world.Step(30);
    EXPECT_LT(tool->Position().y, 2.8f);
    // No gravity: a dynamic body at rest stays at rest.
    body->useGravity = false;
    body->SetVelocity(Vec3(0));
    const float y = tool->Position().y;
    world.Step(30);
    EXPECT_NEAR(tool->Position().y, y, 1e-3f);
}

TEST(PhysicsWorldTest, RaysHitTheFirstVolumeTriggersIncludedUnlessTheyOptOut) {
    BoxVolume* near = nullptr;
    TestWorld world([&](Scene& s) {
        SceneObject& a = s.CreateObject("Near");
        a.SetPosition({0, 0, 2});
        near = &a.AddComponent<BoxVolume>(Vec3(1));
        near->isTrigger = true;
        SceneObject& b = s.CreateObject("Far");
        b.SetPosition({0, 0, 5});
        b.AddComponent<CapsuleVolume>(0.5f, 2.0f);
        SceneObject& m = s.CreateObject("Mesh");
        m.SetPosition({0, 0, 9});
        m.AddComponent<MeshVolume>(MeshVolume::Box(Vec3(1)));
    });
    world.Step();
    auto hit = Physics(world.engine).Raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Near");
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
    near->hitByRays = false;
    hit = Physics(world.engine).Raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Far");
    world.Scene().Find("Far")->SetActive(false);
    world.Step();
    hit = Physics(world.engine).Raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Mesh");
    EXPECT_FALSE(Physics(world.engine).Raycast({0, 0, 0}, {0, 0, 1}, 8.0f));
    EXPECT_FALSE(Physics(world.engine).Raycast({0, 0, 0}, {0, 1, 0}, 100));
}

TEST(PhysicsWorldTest, DestroyedVolumesLeaveTheWorld) {
    ContactLog* log = nullptr;
    TestWorld world([&](Scene& s) {
        SceneObject& a = s.CreateObject("A");
        a.AddComponent<SphereVolume>(1.0f).isTrigger = true;
        log = &a.AddComponent<ContactLog>();
        s.CreateObject("B").AddComponent<SphereVolume>(1.0f);
    });
    world.Step();
    ASSERT_EQ(log->events.size(), 1u);
    world.Scene().Destroy(*world.Scene().Find("B"));
    world.Step(3);
    EXPECT_EQ(log->events.size(), 1u);
    EXPECT_FALSE(Physics(world.engine).Raycast({0, 0, -5}, {0, 0, 1}, 3.5f));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(PhysicsWorldTest, ABodyWithOnlyATriggerStillFallsAndReportsOverlaps) {
    SceneObject* tool = nullptr;
    ContactLog* log = nullptr;
    TestWorld world([&](Scene& s) {
        SceneObject& floor = s.CreateObject("Floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxVolume>(Vec3(20, 1, 20));
        SceneObject& zone = s.CreateObject("Zone");
        zone.SetPosition({0, 1, 0});
        zone.AddComponent<BoxVolume>(Vec3(1, 0.2f, 1)).isTrigger = true;
        tool = &s.CreateObject("Tool");
        tool->SetPosition({0, 2, 0});
        tool->AddComponent<SphereVolume>(0.2f).isTrigger = true;
        tool->AddComponent<RigidBody>();
        log = &tool->AddComponent<ContactLog>();
    });
    world.StepSeconds(2.0f);
    EXPECT_NEAR(tool->Position().y, 0.05f, 0.03f);  // rests on its small core
    // Its trigger passes through the zone and then reaches into the floor.
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter Zone", "exit Zone", "enter Floor"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(PhysicsWorldTest, RaysBetweenStepsSeeObjectsWhereCodeMovedThem) {
    SceneObject* holder = nullptr;
    SceneObject* target = nullptr;
    TestWorld world([&](Scene& s) {
        holder = &s.CreateObject("Holder");
        target = &s.CreateObject("Target", holder);
        target->SetLocalPosition({0, 0, 5});
        target->AddComponent<SphereVolume>(0.5f);
    });
    world.Step();
    PhysicsWorld& physics = Physics(world.engine);
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-3f);
    // Moved by its own pose, by its parent's, and by a new parent, each without a step in between.
    target->SetLocalPosition({0, 0, 8});
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-3f);
    holder->SetPosition({0, 0, -2});
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 5.5f, 1e-3f);
    target->SetParent(nullptr, false);
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-3f);
    holder->SetLocalScale(Vec3(2.0f));
    target->SetParent(holder, false);  // at (0, 0, -2 + 16), radius 1
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 13.0f, 1e-3f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(PhysicsWorldTest, AHitKeptPastItsFrameGoesEmptyWhenItsObjectIsDestroyed) {
    SceneObject* target = nullptr;
    TestWorld world([&](Scene& s) {
        target = &s.CreateObject("Target");
        target->SetPosition({0, 0, 5});
        target->AddComponent<SphereVolume>(0.5f);
    });
    world.Step();
    const auto hit = Physics(world.engine).Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Target");
    EXPECT_EQ(&hit->volume->Object(), target);
    world.Scene().Destroy(*target);
    world.Step();
    EXPECT_FALSE(hit->object);
    EXPECT_FALSE(hit->volume);
}

}  // namespace
}  // namespace engine
