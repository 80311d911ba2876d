/*
 * Pins down how a scene orders and times its work: lookups, parenting, lifecycle hooks,
 * destruction, scene loads and change tracking. A test fills a small world, either through the
 * callback given to TestWorld, whose objects are already created when the constructor returns, or
 * directly on the scene afterwards. It then runs frames with Step and reads back state. Small
 * components count their hooks or write them into a shared list of notes, so the order across
 * objects can be compared as one sequence. Much of what is checked depends on whether a change
 * acts at once or waits for a later start pass or the end of the frame.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/SphereVolume.h"
#include "engine/xr/BuiltInSystems.h"

namespace engine {
namespace {

using testing_support::TestWorld;

void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(SceneTest, LookupsFindActiveObjectsInCreationOrder) {
    TestWorld world;
    Scene& s = world.Scene();
    SceneObject& a = s.CreateObject("A");
    SceneObject& b = s.CreateObject("B");
    SceneObject& c = s.CreateObject("A");
    a.SetTag("Flecha");
    c.SetTag("Flecha");
    b.SetTag("Flecha");
    // Two objects share the name; the one created first wins as long as it is active.
    EXPECT_EQ(s.Find("A").Raw(), &a);
    a.SetActive(false);
    EXPECT_EQ(s.Find("A").Raw(), &c);
    EXPECT_EQ(s.FindAllWithTag("Flecha"), (std::vector<SceneObject*>{&b, &c}));
    a.SetActive(true);
    EXPECT_EQ(s.FindAllWithTag("Flecha"), (std::vector<SceneObject*>{&a, &b, &c}));
    // Retagging keeps the order of creation, not of tagging.
    b.SetTag("Other");
    b.SetTag("Flecha");
    EXPECT_EQ(s.FindWithTag("Flecha").Raw(), &a);
    // If the tag were simply appended again, the order would be a, c, b and this entry would be c.
    EXPECT_EQ(s.FindAllWithTag("Flecha")[1], &b);
    EXPECT_FALSE(s.Find("missing").Live());
    // An inactive parent hides its children.
    SceneObject& child = s.CreateObject("Child", &b);
    b.SetActive(false);
    EXPECT_FALSE(s.Find("Child").Live());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST(SceneTest, ParentingKeepsWorldPoseOrLocalPose) {
    TestWorld world;
    Scene& s = world.Scene();
    SceneObject& parent = s.CreateObject("Parent");
    parent.SetPosition({1, 2, 3});
    parent.SetRotation(Euler(0, 90, 0));
    SceneObject& kept = s.CreateObject("Kept");
    kept.SetPosition({1, 2, 4});
    // With true the world pose stays and the local one is recomputed. The world offset from the
    // parent is (0, 0, 1); a parent yawed by 90 degrees has its +x along world -z, so the offset
    // reads (-1, 0, 0) in its frame.
    kept.SetParent(&parent, true);
    ExpectVec(kept.Position(), {1, 2, 4});
    ExpectVec(kept.LocalPosition(), {-1, 0, 0});
    EXPECT_LT(AngleBetween(kept.Rotation(), Identity()), 1e-3f);

    SceneObject& local = s.CreateObject("Local");
    local.SetLocalPosition({0, 0, 1});
    // With false the local values stay and the world pose changes: (0, 0, 1) is turned to (1, 0,
    // 0) and added to the parent's (1, 2, 3).
    local.SetParent(&parent, false);
    ExpectVec(local.Position(), {2, 2, 3});  // +z turned right becomes +x
    ExpectVec(local.Forward(), {1, 0, 0});

    EXPECT_EQ(parent.ChildCount(), 2);
    EXPECT_EQ(&parent.Child(1), &local);
    EXPECT_EQ(local.SiblingIndex(), 1);
    // Two children make 0 and 1 the valid indices; one past the end throws and does not yield
    // null.
    EXPECT_THROW(parent.Child(2), MissingReference);
    kept.SetParent(nullptr, true);
    ExpectVec(kept.Position(), {1, 2, 4});
    // Taking out child 0 closes the gap, so sibling indices must not be kept across a reparenting.
    EXPECT_EQ(local.SiblingIndex(), 0);
}

TEST(SceneTest, RotateTurnsAboutLocalOrWorldAxes) {
    TestWorld world;
    SceneObject& o = world.Scene().CreateObject("O");
    o.SetRotation(Euler(0, 90, 0));
    o.Rotate({30, 0, 0});  // pitch about its own right axis (world -z... now +x turned to -z)
    // A local turn multiplies on the right: yaw 90, then pitch 30 about the turned axis, equals
    // Euler(30, 90, 0), where yaw is the outer rotation.
    EXPECT_LT(AngleBetween(o.Rotation(), Euler(30, 90, 0)), 1e-3f);
    o.SetRotation(Euler(0, 90, 0));
    // The true argument selects world axes, which puts the new turn on the left of the old
    // rotation. The two products differ, so swapping the order would fail here.
    o.Rotate({0, 0, 10}, true);
    EXPECT_LT(AngleBetween(o.Rotation(), Euler(0, 0, 10) * Euler(0, 90, 0)), 1e-3f);
}

TEST(SceneTest, ReferencesRaiseWhenEmptyOrDestroyedAtTheEndOfTheFrame) {
    TestWorld world;
    SceneObject& o = world.Scene().CreateObject("Gone");
    Ref<SceneObject> ref(o);
    Ref<SceneObject> empty;
    // An empty reference may be held freely; the throw comes when it is dereferenced.
    EXPECT_THROW(empty->Name(), MissingReference);
    world.Scene().Destroy(o);
    EXPECT_TRUE(ref.Live());  // until the end of the frame
    // Lookups drop the object as soon as it is marked, while references to it stay live until the
    // frame ends.
    EXPECT_FALSE(world.Scene().Find("Gone").Live());
    world.Step();
    EXPECT_FALSE(ref.Live());
    EXPECT_THROW(ref->Name(), MissingReference);
}

class Counter : public Component {
public:
    int created = 0, started = 0, frames = 0;
    void OnCreate() override { ++created; }
    void OnStart() override { ++started; }
    void OnFrame() override { ++frames; }
};

// Dereferences a reference that was never set, so its frame hook raises MissingReference each time
// it runs.
class Throws : public Component {
public:
    void OnFrame() override {
        Ref<SceneObject> missing;
        missing->SetActive(false);
    }
};

TEST(SceneTest, LifecycleSkipsInactiveObjectsAndDisabledComponents) {
    Counter* active = nullptr;
    Counter* sleeping = nullptr;
    Counter* disabled = nullptr;
    TestWorld world([&](Scene& s) {
        active = &s.CreateObject("Active").AddComponent<Counter>();
        SceneObject& off = s.CreateObject("Off");
        off.SetActive(false);
        sleeping = &off.AddComponent<Counter>();
        disabled = &s.CreateObject("Disabled").AddComponent<Counter>();
        disabled->SetEnabled(false);
    });
    // The creation hook has run during the load, before any frame is stepped.
    EXPECT_EQ(active->created, 1);
    EXPECT_EQ(sleeping->created, 0);
    world.Step(3);
    EXPECT_EQ(active->started, 1);
    EXPECT_EQ(active->frames, 3);
    EXPECT_EQ(sleeping->frames, 0);
    // Disabling a component holds back its start and frame hooks but not its creation hook; an
    // inactive object holds back all three.
    EXPECT_EQ(disabled->created, 1);
    EXPECT_EQ(disabled->started, 0);
    EXPECT_EQ(disabled->frames, 0);
    sleeping->Object().SetActive(true);
    // Activation runs the creation hook inside SetActive itself, while the start hook waits for
    // the next frame.
    EXPECT_EQ(sleeping->created, 1);
    world.Step();
    EXPECT_EQ(sleeping->started, 1);
    EXPECT_EQ(sleeping->frames, 1);
}

// Notes its start and per-frame hooks under its object's name; what a test gives it runs inside them.
class Diary : public Component {
public:
    // Only the address is kept, so the list must outlive the component. The tests declare the list
    // before the world, which makes it the later of the two to be destroyed.
    explicit Diary(std::vector<std::string>& notes) : notes(&notes) {}
    std::function<void()> atStart;
    std::function<void()> atFrame;
    void OnStart() override {
        // The note is written before the given function runs, so a hook that destroys its own
        // object still leaves its trace.
        notes->push_back("start " + Object().Name());
        if (atStart) atStart();
    }
    void OnFrame() override {
        notes->push_back("frame " + Object().Name());
        if (atFrame) atFrame();
    }

private:
    std::vector<std::string>* notes;
};

TEST(SceneTest, ComponentsSwitchedOnLaterStartInCreationOrderWhateverOrderTheyWereSwitchedOnIn) {
    std::vector<std::string> notes;
    Diary* enabledLater = nullptr;
    SceneObject* activatedLater = nullptr;
    SceneObject* createdUnderOff = nullptr;
    SceneObject* startedUnderOff = nullptr;
    SceneObject* offParent = nullptr;
    TestWorld world([&](Scene& s) {
        activatedLater = &s.CreateObject("Activated");
        activatedLater->AddComponent<Diary>(notes);
        activatedLater->SetActive(false);
        s.CreateObject("Always").AddComponent<Diary>(notes);
        enabledLater = &s.CreateObject("Enabled").AddComponent<Diary>(notes);
        enabledLater->SetEnabled(false);
        // Never created until it comes out from under the inactive parent.
        offParent = &s.CreateObject("OffParent");
        offParent->SetActive(false);
        createdUnderOff = &s.CreateObject("CreatedLater", offParent);
        createdUnderOff->AddComponent<Diary>(notes);
        // Created at the load, then its parent goes off before its first frame.
        SceneObject& onParent = s.CreateObject("OnParent");
        startedUnderOff = &s.CreateObject("Reparented", &onParent);
        startedUnderOff->AddComponent<Diary>(notes);
    });
    // The component has been created but not started, so its pending start must be held back until
    // it is active again.
    startedUnderOff->Parent()->SetActive(false);
    world.Step();
    EXPECT_EQ(notes, (std::vector<std::string>{"start Always", "frame Always"}));

    // Switched on in the reverse of creation order; switching one off and on again starts it once.
    notes.clear();
    // Leaving the inactive parent is what activates these two; their own active flags were never
    // cleared.
    startedUnderOff->SetParent(nullptr);
    createdUnderOff->SetParent(nullptr);
    enabledLater->SetEnabled(true);
    enabledLater->SetEnabled(false);
    enabledLater->SetEnabled(true);
    activatedLater->SetActive(true);
    world.Step(2);
    // All pending starts run before the first frame hook, both in creation order. The second step
    // adds frame notes only, which shows that no start is repeated.
    EXPECT_EQ(notes, (std::vector<std::string>{"start Activated", "start Enabled", "start CreatedLater",
                                               "start Reparented", "frame Activated", "frame Always",
                                               "frame Enabled", "frame CreatedLater", "frame Reparented",
                                               "frame Activated", "frame Always", "frame Enabled",
                                               "frame CreatedLater", "frame Reparented"}));
}

TEST(SceneTest, AStartHookStartsWhatItSwitchesOnAheadOfItNowAndTheRestNextFrame) {
    std::vector<std::string> notes;
    TestWorld world([&](Scene& s) {
        auto& behind = s.CreateObject("Behind").AddComponent<Diary>(notes);
        behind.SetEnabled(false);
        auto& starter = s.CreateObject("Starter").AddComponent<Diary>(notes);
        auto& ahead = s.CreateObject("Ahead").AddComponent<Diary>(notes);
        ahead.SetEnabled(false);
        // The captured names are themselves references, so the lambda binds to the components and
        // the scene, not to locals of this builder, and can run after it has returned.
        starter.atStart = [&notes, &behind, &ahead, &s] {
            behind.SetEnabled(true);
            ahead.SetEnabled(true);
            s.CreateObject("Made").AddComponent<Diary>(notes);
        };
    });
    world.Step();
    // The start pass moves forward in creation order. Behind has already been passed when Starter
    // enables it, so it waits; Ahead is still to come and starts in this pass. Made lies further
    // on too, but a component added during the pass waits for the next frame.
    EXPECT_EQ(notes,
              (std::vector<std::string>{"start Starter", "start Ahead", "frame Starter", "frame Ahead"}));
    notes.clear();
    world.Step();
    EXPECT_EQ(notes, (std::vector<std::string>{"start Behind", "start Made", "frame Behind", "frame Starter",
                                               "frame Ahead", "frame Made"}));
}

TEST(SceneTest, AComponentDestroyedBeforeOrInItsStartHookGetsNoFrameAndTheOthersGoOn) {
    std::vector<std::string> notes;
    TestWorld world([&](Scene& s) {
        auto& self = s.CreateObject("Self").AddComponent<Diary>(notes);
        self.atStart = [&self, &s] { s.Destroy(self.Object()); };
        auto& killer = s.CreateObject("Killer").AddComponent<Diary>(notes);
        auto& victim = s.CreateObject("Victim").AddComponent<Diary>(notes);
        killer.atStart = [&victim, &s] { s.Destroy(victim.Object()); };
        // Made and destroyed in one frame: queued for its start, freed before the next pass.
        auto& maker = s.CreateObject("Maker").AddComponent<Diary>(notes);
        maker.atFrame = [&notes, &s] {
            // Find passes over an object marked for destruction, and the last frame's Brief is
            // freed by now, so the guard does not return and both steps make a new one. None of
            // them leaves a note.
            if (s.Find("Brief")) return;
            s.Destroy(s.CreateObject("Brief").AddComponent<Diary>(notes).Object());
        };
    });
    world.Step(2);
    // Self is noted once and gets no frame; Victim is destroyed before its turn and does not even
    // start.
    EXPECT_EQ(notes, (std::vector<std::string>{"start Self", "start Killer", "start Maker", "frame Killer",
                                               "frame Maker", "frame Killer", "frame Maker"}));
    EXPECT_FALSE(world.Scene().Find("Self"));
    EXPECT_FALSE(world.Scene().Find("Victim"));
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

class StartsOnly : public Component {
public:
    int started = 0;
    void OnStart() override { ++started; }
};

// The override is private, so it cannot be named from outside the class, yet a virtual call
// through the base still reaches it. The per-frame list has to include such classes.
class PrivateFrameHook : public Component {
public:
    int frames = 0;

private:
    void OnFrame() override { ++frames; }
};

// Declares no hook of its own; it belongs on the list through the one it inherits.
class InheritedFrameHook : public Counter {};

// Adds a hook to an engine class that has no place on the list by itself, as the plain
// SphereVolume in the test shows.
class VolumeWithFrameHook : public SphereVolume {
public:
    int frames = 0;
    void OnFrame() override { ++frames; }
};

TEST(SceneTest, ThePerFrameListHoldsEveryClassWithAFrameHookAndOnlyThose) {
    StartsOnly* plain = nullptr;
    PrivateFrameHook* privateHook = nullptr;
    InheritedFrameHook* inherited = nullptr;
    VolumeWithFrameHook* volume = nullptr;
    TestWorld world([&](Scene& s) {
        SceneObject& o = s.CreateObject("O");
        plain = &o.AddComponent<StartsOnly>();
        o.AddComponent<SphereVolume>(0.5f);
        privateHook = &o.AddComponent<PrivateFrameHook>();
        inherited = &o.AddComponent<InheritedFrameHook>();
        volume = &o.AddComponent<VolumeWithFrameHook>();
    });
    // The order is that of adding on the one object, with StartsOnly and the plain volume left
    // out.
    const std::vector<Component*> expected{privateHook, inherited, volume};
    EXPECT_EQ(world.Scene().FrameHookComponents(), expected);
    world.Step(2);
    EXPECT_EQ(plain->started, 1);
    EXPECT_EQ(privateHook->frames, 2);
    EXPECT_EQ(inherited->frames, 2);
    EXPECT_EQ(volume->frames, 2);
    // Destroys the component alone: its object and the neighbours stay, and the list closes up at
    // the end of the frame.
    world.Scene().Destroy(*inherited);
    world.Step();
    EXPECT_EQ(world.Scene().FrameHookComponents(), (std::vector<Component*>{privateHook, volume}));
}

TEST(SceneTest, AMissingReferenceIsLoggedAndTheFrameGoesOn) {
    Counter* after = nullptr;
    TestWorld world([&](Scene& s) {
        s.CreateObject("Broken").AddComponent<Throws>();
        after = &s.CreateObject("After").AddComponent<Counter>();
    });
    world.Step(2);
    EXPECT_EQ(after->frames, 2);
    // One error per frame: a component that throws stays enabled and is called again. The
    // assertion also guards the read of the first log line below.
    ASSERT_EQ(world.Log().ErrorCount(), 2u);
    EXPECT_EQ(world.Log().Lines()[0].text, "Broken/Throws: empty reference to SceneObject");
}

TEST(SceneTest, FrameTimeIsScaledAndGameTimeAccumulates) {
    TestWorld world;
    world.Step(2, 0.5f);
    EXPECT_FLOAT_EQ(world.engine.FrameTime(), 0.5f);
    world.engine.SetTimeScale(0.0f);
    world.Step(1, 0.5f);
    EXPECT_FLOAT_EQ(world.engine.FrameTime(), 0.0f);
    // Two frames of 0.5 make 1.0; the third, at time scale 0, adds nothing.
    EXPECT_DOUBLE_EQ(world.engine.GameTime(), 1.0);
}

TEST(SceneTest, SceneLoadsHappenAtTheEndOfTheFrame) {
    SceneList list;
    list.Add("First", [](Scene& s) { s.CreateObject("InFirst"); });
    list.Add("Second", [](Scene& s) { s.CreateObject("InSecond"); });
    Engine engine(std::move(list));
    engine::AddBuiltInSystems(engine);
    ASSERT_TRUE(engine.LoadSceneNow("First"));
    EXPECT_EQ(engine.ActiveSceneIndex(), 0);
    // Only requests the load, so the first scene is still active until RunFrame finishes, unlike
    // LoadSceneNow above.
    engine.LoadScene("Second");
    EXPECT_TRUE(engine.ActiveScene().Find("InFirst").Live());
    engine.RunFrame(0.1f);
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    EXPECT_TRUE(engine.ActiveScene().Find("InSecond").Live());
    engine.LoadScene(0);
    engine.RunFrame(0.1f);
    EXPECT_EQ(engine.ActiveScene().Name(), "First");
    engine.LoadScene("Nowhere");
    engine.LoadScene(7);
    // The unknown name and the index 7 in a list of two scenes each log an error at the call, with
    // no frame run in between.
    EXPECT_EQ(engine.GetLog().ErrorCount(), 2u);
    EXPECT_FALSE(engine.QuitRequested());
    engine.Quit();
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SceneTest, WorldPoseAgreesWithPositionAndRotation) {
    TestWorld world;
    Scene& s = world.Scene();
    SceneObject& a = s.CreateObject("A");
    a.SetPosition({1, 2, 3});
    a.SetRotation(Euler(10, 70, -20));
    // An uneven scale above a rotated child skews its combined matrix. The position must include
    // that scale, while the rotation must still match the one built from rotations alone.
    a.SetLocalScale({2, 1, 0.5f});
    SceneObject& b = s.CreateObject("B", &a);
    b.SetLocalPosition({0.3f, -1, 2});
    b.SetLocalRotation(Euler(-30, 5, 45));
    Vec3 position;
    Quat rotation;
    b.WorldPose({0.5f, 0.25f, -1}, position, rotation);
    ExpectVec(position, b.TransformPoint({0.5f, 0.25f, -1}));
    EXPECT_LT(AngleBetween(rotation, b.Rotation()), 1e-3f);
}

TEST(SceneTest, MovedObjectsAreHandedOverOnceAndNeverAfterTheyAreDestroyed) {
    TestWorld world;
    Scene& scene = world.Scene();
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B");
    SceneObject& c = scene.CreateObject("C");
    std::vector<SceneObject*> moved;
    // Drains whatever has been recorded so far, so the next call reports only the changes below.
    scene.TakeMovedObjects(moved);
    b.SetPosition({1, 0, 0});
    a.SetLocalScale(Vec3(2));
    b.SetLocalRotation(Euler(0, 90, 0));
    c.SetParent(&a);
    scene.TakeMovedObjects(moved);
    // Objects come in the order of their first change, not of creation. b changed twice but
    // appears once, and scaling or reparenting counts as moving.
    EXPECT_EQ(moved, (std::vector<SceneObject*>{&b, &a, &c}));
    scene.TakeMovedObjects(moved);
    // The call replaces the vector's old contents; it does not append to them.
    EXPECT_TRUE(moved.empty());
    // Moved, then destroyed in the same frame: gone from the list with the object.
    c.SetPosition({0, 1, 0});
    b.SetPosition({0, 2, 0});
    scene.Destroy(b);
    world.Step();
    scene.TakeMovedObjects(moved);
    EXPECT_EQ(moved, (std::vector<SceneObject*>{&c}));
}

TEST(SceneTest, TheActivityVersionGrowsWithEveryChangeOfWhatTakesPart) {
    TestWorld world;
    Scene& scene = world.Scene();
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B");
    Component& c = a.AddComponent<Component>();
    std::uint64_t seen = scene.ActivityVersion();
    // Moves the reference value up on each call, so every check covers only the changes since the
    // previous one.
    const auto grew = [&] {
        const bool more = scene.ActivityVersion() > seen;
        seen = scene.ActivityVersion();
        return more;
    };
    c.SetEnabled(true);  // no change
    a.SetPosition({1, 2, 3});
    // Setting a flag to the value it already has, or moving an object, must leave the version
    // alone.
    EXPECT_FALSE(grew());
    c.SetEnabled(false);
    EXPECT_TRUE(grew());
    a.SetActive(false);
    EXPECT_TRUE(grew());
    // The new parent is inactive, so b stops taking part although its own flag is untouched.
    b.SetParent(&a);
    EXPECT_TRUE(grew());
    b.AddComponent<Component>();
    EXPECT_TRUE(grew());
    scene.Destroy(c);
    // No frame is stepped here: the version grows when the component is marked, even though it was
    // already disabled and its object inactive.
    EXPECT_TRUE(grew());
    scene.Destroy(b);
    EXPECT_TRUE(grew());
}

}  // namespace
}  // namespace engine
