// What a hook may do to the scene while objects are being destroyed or a scene is loaded. Each case must
// end with no sanitizer report, the fault (if any) as one error line, and the next frame running.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereVolume.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Shared by the hooks of every object here and kept between tests, so each test starts by clearing
// it.
std::vector<std::string> journal;

// Runs `onDestroy` from its destroy hook and `onFrame` from its per-frame hook; notes both hooks.
class Hooked : public Component {
public:
    std::string label;
    std::function<void(Hooked&)> onDestroy;
    std::function<void(Hooked&)> onFrame;
    int frames = 0;
    void OnFrame() override {
        ++frames;
        if (onFrame) onFrame(*this);
    }
    // Notes itself before running the callback, so a hook that destroys another object is listed
    // ahead of that object's hook.
    void OnDestroy() override {
        journal.push_back("destroy " + label);
        if (onDestroy) onDestroy(*this);
    }
};

class Plain : public Component {
public:
    // Notes the object's name, not the component's, so several on one object give equal entries
    // that can be counted.
    void OnCreate() override { journal.push_back("create " + Object().Name()); }
};

struct DestroyPathTest : ::testing::Test {
    // Runs after the members are built, the probe included, so the journal starts empty for the
    // test body.
    void SetUp() override { journal.clear(); }
    // Must stay above the probe, whose initialiser creates an object in this world's scene.
    TestWorld world;
    Scene& scene() { return world.Scene(); }
    Hooked& MakeHooked(const std::string& name) {
        Hooked& h = scene().CreateObject(name).AddComponent<Hooked>();
        h.label = name;
        return h;
    }
    // The probe runs every frame: the frame after each case must still run.
    Hooked& probe = MakeHooked("Probe");
};

TEST_F(DestroyPathTest, ADestroyHookThatDestroysAnObjectWithAVolumeRunsItsHookAndTakesItOutOfPhysics) {
    // The killer comes after its victim in the component list, so the victim's hook only runs if the
    // destroy pass repeats.
    SceneObject& victim = scene().CreateObject("Victim");
    victim.AddComponent<SphereVolume>(0.5f).isTrigger = true;
    victim.AddComponent<RigidBody>();
    Hooked& victimHook = victim.AddComponent<Hooked>();
    victimHook.label = "Victim";
    SceneObject& other = scene().CreateObject("Other");
    other.SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    other.AddComponent<SphereVolume>(0.5f);
    Hooked& killer = MakeHooked("Killer");
    // The destroy call comes from inside the destroy pass, not from a frame hook, so the pass
    // meets a new victim while it is already under way.
    killer.onDestroy = [&](Hooked& self) { self.GetScene().Destroy(victim); };
    world.Step();
    scene().Destroy(killer.Object());
    world.Step();
    // Both hooks have run exactly once, and the killer's entry comes first because it caused the
    // other.
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy Killer", "destroy Victim"}));
    EXPECT_FALSE(scene().Find("Victim"));
    // The world steps and casts with the victim gone; the other volume is still there.
    EXPECT_FALSE(Physics(world.engine).Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0)));
    // Aimed at the volume placed at x = 5, while the ray before it goes through the origin, where
    // the victim stood.
    EXPECT_TRUE(Physics(world.engine).Raycast(Vec3(5, 5, 0), Vec3(0, -1, 0)));
    world.Step(2);
    // One frame before the destroy, one with it and two after: 1 + 1 + 2.
    EXPECT_EQ(probe.frames, 4);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(DestroyPathTest, ADestroyHookAddsComponentsWhileTheListIsAtItsCapacity) {
    Hooked& adder = MakeHooked("Adder");
    SceneObject& keeper = scene().CreateObject("Keeper");
    adder.onDestroy = [&](Hooked& self) {
        // Fill past any capacity, on another object and on its own (which goes with it).
        for (int i = 0; i < 64; ++i)
            keeper.AddComponent<Plain>();
        // This object is already being destroyed, so the addition is logged as an error and leaves
        // with it.
        self.Object().AddComponent<Plain>();
    };
    world.Step();
    scene().Destroy(adder.Object());
    world.Step();
    EXPECT_EQ(keeper.Components().size(), 64u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "create Keeper"), 64);
    // The 64 additions to the living object raise no error; the single line comes from the one
    // made on the dying object.
    ASSERT_EQ(world.Log().ErrorCount(), 1u);
    EXPECT_EQ(world.Log().Lines().back().text,
              "Adder/Plain: added to an object destroyed in this frame; it goes with it");
    world.Step();
    EXPECT_EQ(probe.frames, 3);
}

TEST_F(DestroyPathTest, AComponentOrAChildAddedToAnObjectDestroyedEarlierInTheFrameGoesWithIt) {
    SceneObject& doomed = scene().CreateObject("Doomed");
    SceneObject& outsider = scene().CreateObject("Outsider");
    probe.onFrame = [&](Hooked& self) {
        // The frame count is raised before the callback runs, so this picks the probe's second
        // frame and the destruction happens once.
        if (self.frames != 2) return;
        Scene& s = self.GetScene();
        s.Destroy(doomed);
        // The reference is still usable here because a destroyed object is kept until later in the
        // frame; what is attached now is accepted, logged and removed with it.
        doomed.AddComponent<SphereVolume>(0.5f);
        s.CreateObject("Child", &doomed).AddComponent<Plain>();
        outsider.SetParent(&doomed);
    };
    world.Step(2);
    EXPECT_FALSE(scene().Find("Doomed"));
    EXPECT_FALSE(scene().Find("Child"));
    EXPECT_FALSE(scene().Find("Outsider"));
    // One for the volume, one for the child's parent, one for the component on that child, and one
    // for the outsider's new parent.
    EXPECT_EQ(world.Log().ErrorCount(), 4u);
    EXPECT_TRUE(world.Log().Contains(
        "Child/Plain: added to an object destroyed in this frame; it goes with it", LogLevel::Error));
    EXPECT_TRUE(world.Log().Contains(
        "Doomed/SphereVolume: added to an object destroyed in this frame; it goes with it", LogLevel::Error));
    EXPECT_TRUE(world.Log().Contains("Child: put under an object destroyed in this frame; it goes with it",
                                     LogLevel::Error));
    EXPECT_TRUE(world.Log().Contains("Outsider: put under an object destroyed in this frame; it goes with it",
                                     LogLevel::Error));
    world.Step(2);
    EXPECT_EQ(probe.frames, 4);
    // The volume added to the destroyed object is out of physics as well, so the ray through the
    // origin hits nothing.
    EXPECT_EQ(Physics(world.engine).Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0)).has_value(), false);
}

TEST_F(DestroyPathTest, AnImmediateLoadFromInsideAFrameBecomesTheEndOfFrameLoad) {
    struct Case {
        const char* where;
        // Sets up a world so that the given load is called from one particular stage of the next
        // frame.
        std::function<void(TestWorld&, std::function<void()>)> arrange;
    };
    const auto build = [](Scene& s) { s.CreateObject("Fresh"); };
    const Case cases[] = {
        {"a per-frame hook",
         [](TestWorld& w, std::function<void()> load) {
             Hooked& h = w.Scene().CreateObject("Loader").AddComponent<Hooked>();
             // The function is captured by copy, since the parameter ends with this call and the
             // hook runs later.
             h.onFrame = [load](Hooked&) { load(); };
         }},
        {"a contact hook",
         [](TestWorld& w, std::function<void()> load) {
             class OnContact : public Component {
             public:
                 std::function<void()> load;
                 void OnOverlapBegin(ContactVolume&) override { load(); }
             };
             // Neither object is moved, so the two volumes overlap from the start and the contact
             // begins in the first frame.
             SceneObject& a = w.Scene().CreateObject("A");
             a.AddComponent<SphereVolume>(0.5f).isTrigger = true;
             a.AddComponent<OnContact>().load = load;
             w.Scene().CreateObject("B").AddComponent<SphereVolume>(0.5f);
         }},
        {"a routine",
         [](TestWorld& w, std::function<void()> load) {
             class Runner : public Component {
             public:
                 Routine Go(std::function<void()> load) {
                     // The first step runs inside StartRoutine, outside a frame, where a load
                     // would act at once. Waiting here puts the load into the routine pass.
                     co_await NextFrame{};
                     load();
                     // Leaves the routine suspended when its scene is replaced, so the load also
                     // has to end a waiting routine.
                     co_await NextFrame{};
                 }
             };
             Runner& r = w.Scene().CreateObject("Runner").AddComponent<Runner>();
             r.StartRoutine(r.Go(load));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // A fresh world for each case, so a replaced scene or a leftover hook cannot affect the
        // next one.
        TestWorld w;
        bool asked = false;
        c.arrange(w, [&] {
            // Asks a single time, even if the hook runs again.
            if (asked) return;
            asked = true;
            const Scene& before = w.Scene();
            w.engine.LoadSceneNow("Next", build);
            // Still the scene whose code is running.
            EXPECT_EQ(&w.Scene(), &before);
        });
        w.Step();
        ASSERT_TRUE(asked);
        // By the end of the same Step the new scene is in place, so the request was held until the
        // frame's code had finished.
        EXPECT_EQ(w.Scene().Name(), "Next");
        EXPECT_TRUE(w.Scene().Find("Fresh"));
        w.Step(2);
        EXPECT_EQ(w.Log().ErrorCount(), 0u);
    }
}

TEST_F(DestroyPathTest, ActivatingAnObjectFromADestroyHookRunsItsCreationHooksSafely) {
    SceneObject& sleeper = scene().CreateObject("Sleeper");
    // Switched off before anything is added, so the components wait for the activation to be
    // created.
    sleeper.SetActive(false);
    for (int i = 0; i < 8; ++i)
        sleeper.AddComponent<Plain>();
    SceneObject& sleeperChild = scene().CreateObject("SleeperChild", &sleeper);
    sleeperChild.AddComponent<SphereVolume>(0.5f);
    Hooked& waker = MakeHooked("Waker");
    waker.onDestroy = [&](Hooked&) {
        // Wakes eight components and a child's volume at once from inside the destroy pass, and
        // the loop below then grows the lists further.
        sleeper.SetActive(true);
        // Its creation hooks may add more components in turn.
        for (int i = 0; i < 32; ++i)
            sleeper.AddComponent<Plain>();
    };
    world.Step();
    scene().Destroy(waker.Object());
    world.Step();
    // 8 added while asleep and 32 after waking. The exact count shows that no creation hook was
    // skipped or run twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "create Sleeper"), 40);
    EXPECT_TRUE(scene().Find("SleeperChild"));
    world.Step();
    EXPECT_EQ(probe.frames, 3);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace engine
