/*
 * Runs small scenes through whole frames and checks when systems, component hooks and routines
 * run, and how long each system lives. Probe classes write short texts to one shared journal,
 * which the fixture points at its own list for the length of a test, so the order of the entries
 * is the order of the calls. Systems are registered on the engine first and built when a scene
 * loads, which is why the tests call Systems().Add before LoadSceneNow.
 */
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"
#include "engine/xr/BuiltInSystems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestWorld.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// What ran, in order, across systems and components of one test.
std::vector<std::string>* journal = nullptr;

// Does nothing while journal is null, so probes may run without a fixture behind them.
void Note(const std::string& what) {
    if (journal) journal->push_back(what);
}

// A per-scene system that notes each phase it runs in.
class PhaseProbe : public System {
public:
    // Serials count from 1 in each test, so a serial tells which load built the probe.
    explicit PhaseProbe(Engine&) : serial(++made) {}
    const int serial;
    ~PhaseProbe() override { ++gone; }
    void Run(FramePhase phase) override { Note("system " + std::to_string(static_cast<int>(phase))); }
    static inline int made = 0;
    static inline int gone = 0;
};

// A process service that notes its phases.
class ServiceProbe : public System {
public:
    void Run(FramePhase phase) override { Note("service " + std::to_string(static_cast<int>(phase))); }
    int value = 0;
};

// Notes its hooks by fixed names. The routine starts only when a test passes Tick() to
// StartRoutine.
class HookProbe : public Component {
public:
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnOverlapBegin(ContactVolume&) override { Note("contact"); }
    Routine Tick() {
        for (;;) {
            // Waits before it notes, so starting the routine leaves no entry of its own.
            co_await NextFrame{};
            Note("routine");
        }
    }
};

// Must build the same text as the probes' Run methods, or the expected lists no longer match.
std::string Phase(const char* who, FramePhase phase) {
    return std::string(who) + " " + std::to_string(static_cast<int>(phase));
}

struct EngineTest : ::testing::Test {
    std::vector<std::string> notes;
    void SetUp() override {
        journal = &notes;
        // The counters are static and outlive a test. Without the reset, the exact counts checked
        // below would depend on which tests ran earlier in the process.
        PhaseProbe::made = 0;
        PhaseProbe::gone = 0;
    }
    // The journal points into this fixture, which is destroyed after the test, so the pointer must
    // not stay set.
    void TearDown() override { journal = nullptr; }
};

TEST_F(EngineTest, PhasesRunInTheirStatedOrderAroundTheHooksAndRoutines) {
    TestWorld world;
    // One probe per phase value from 0 up to the count, so a phase that ran twice, or not at all,
    // would change the list.
    for (int p = 0; p < static_cast<int>(kFramePhaseCount); ++p)
        world.engine.Systems().Add<PhaseProbe>({static_cast<FramePhase>(p)});
    world.engine.LoadSceneNow("Probe", [](Scene& s) {
        auto& probe = s.CreateObject("Probe").AddComponent<HookProbe>();
        probe.StartRoutine(probe.Tick());
    });
    world.Step();  // the start hooks
    notes.clear();
    world.Step();
    // The frame hook falls between AfterPhysics and AfterFrameHooks, and the routine resumes
    // between AfterFrameHooks and EndOfFrame.
    const std::vector<std::string> expected{
        Phase("system", FramePhase::BeforeRig),       Phase("system", FramePhase::Rig),
        Phase("system", FramePhase::BeforePhysics),   Phase("system", FramePhase::Physics),
        Phase("system", FramePhase::AfterPhysics),    "frame",
        Phase("system", FramePhase::AfterFrameHooks), "routine",
        Phase("system", FramePhase::EndOfFrame),      Phase("system", FramePhase::Completion),
    };
    EXPECT_EQ(notes, expected);
}

TEST_F(EngineTest, ASystemAddedInAPhaseRunsThereAfterTheBuiltInOnes) {
    TestWorld world;
    world.engine.Systems().Add<PhaseProbe>({FramePhase::Physics});
    world.engine.LoadSceneNow("Probe", [](Scene& s) { s.CreateObject("Probe").AddComponent<HookProbe>(); });
    world.Step();
    // The start hook comes ahead of the Physics phase even in the component's first frame.
    EXPECT_EQ(notes, (std::vector<std::string>{"start", Phase("system", FramePhase::Physics), "frame"}));
    ASSERT_NE(world.engine.FindSceneSystem<PhaseProbe>(), nullptr);
    EXPECT_NE(world.engine.FindSceneSystem<PhysicsSystem>(), nullptr);
}

TEST_F(EngineTest, ProcessServicesSurviveALoadAndSceneSystemsAreMadeAfresh) {
    TestWorld world;
    world.engine.Systems().Add<PhaseProbe>({FramePhase::EndOfFrame});
    auto& service = world.engine.AddService<ServiceProbe>({FramePhase::EndOfFrame});
    service.value = 7;
    world.engine.SetTimeScale(0.5f);
    world.engine.GetInput().SetCursorLocked(true);

    world.engine.LoadSceneNow("First", [](Scene&) {});
    // Changes the first scene's physics only. The default of -9.81 read after the second load
    // shows that the built-in system was replaced too.
    Physics(world.engine).SetGravity(Vec3(0.0f));
    EXPECT_EQ(PhaseProbe::made, 1);
    world.engine.LoadSceneNow("Second", [](Scene&) {});
    EXPECT_EQ(PhaseProbe::made, 2);
    EXPECT_EQ(PhaseProbe::gone, 1);
    // Each load builds one probe. The second load destroys serial 1, so the live one is serial 2.
    EXPECT_EQ(world.engine.SceneSystem<PhaseProbe>().serial, 2);
    EXPECT_FLOAT_EQ(Physics(world.engine).Gravity().y, -9.81f);

    // Comparing addresses proves it is the same object, not a copy carrying the same value.
    EXPECT_EQ(&world.engine.GetServices().Get<ServiceProbe>(), &service);
    EXPECT_EQ(service.value, 7);
    EXPECT_FLOAT_EQ(world.engine.GetTimeScale(), 0.5f);
    EXPECT_TRUE(world.engine.GetInput().CursorLocked());
    // The service runs before the scene's system of its phase.
    notes.clear();
    world.Step();
    EXPECT_EQ(notes, (std::vector<std::string>{Phase("service", FramePhase::EndOfFrame),
                                               Phase("system", FramePhase::EndOfFrame)}));
}

TEST_F(EngineTest, TheEndOfFrameLoadMakesNewSceneSystems) {
    SceneList list;
    list.Add("A", [](Scene&) {});
    list.Add("B", [](Scene&) {});
    TestWorld world([](Scene&) {}, std::move(list));
    world.engine.Systems().Add<PhaseProbe>({FramePhase::EndOfFrame});
    world.engine.LoadSceneNow("A");
    // Read rather than assumed, so the check below asks only for exactly one more probe.
    const int before = world.engine.SceneSystem<PhaseProbe>().serial;
    // Only requests the load; B becomes the active scene within the next Step.
    world.engine.LoadScene("B");
    world.Step();
    EXPECT_EQ(world.engine.ActiveScene().Name(), "B");
    EXPECT_EQ(world.engine.SceneSystem<PhaseProbe>().serial, before + 1);
    // The probe type was registered after TestWorld was built, so the one destroyed is A's.
    EXPECT_EQ(PhaseProbe::gone, 1);
}

TEST_F(EngineTest, AFailingSystemIsLoggedAndTheFrameGoesOn) {
    class Broken : public System {
    public:
        explicit Broken(Engine&) {}
        void Run(FramePhase) override { throw std::runtime_error("out of order"); }
    };
    TestWorld world;
    world.engine.Systems().Add<Broken>({FramePhase::BeforePhysics});
    world.engine.LoadSceneNow("Probe", [](Scene& s) { s.CreateObject("Probe").AddComponent<HookProbe>(); });
    world.Step(2);
    // One throw per step gives two errors. The frame hooks run later than BeforePhysics, so the
    // two "frame" notes show that the rest of each frame went on.
    EXPECT_EQ(world.Log().ErrorCount(), 2u);
    EXPECT_TRUE(world.Log().Contains("Broken: out of order", LogLevel::Error));
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "frame"), 2);
}

// On its first frame, makes a crowd of probes: enough to grow the per-frame list during the pass.
class Spawner : public Component {
public:
    static constexpr int kCrowd = 40;
    void OnFrame() override {
        Note("frame");
        // Without this guard each later frame would add another crowd, and the counts in the test
        // below would not hold.
        if (spawned) return;
        spawned = true;
        for (int i = 0; i < kCrowd; ++i)
            GetScene().CreateObject("Spawned").AddComponent<HookProbe>();
        // One more probe, on the spawner's own object, makes 41 new components in this pass.
        Object().AddComponent<HookProbe>();
    }

private:
    bool spawned = false;
};

TEST_F(EngineTest, ComponentsAddedDuringThePerFramePassWaitForTheNextFrameAndKeepCreationOrder) {
    TestWorld world([](Scene& s) {
        s.CreateObject("Spawner").AddComponent<Spawner>();
        s.CreateObject("After").AddComponent<HookProbe>();
    });
    world.Step();
    EXPECT_EQ(notes, (std::vector<std::string>{"start", "frame", "frame"}));  // the spawner notes no start
    notes.clear();
    world.Step();
    // The 40 crowd probes and the one on the spawner's object give 41 starts, all ahead of the
    // first frame hook.
    std::vector<std::string> expected(Spawner::kCrowd + 1, "start");
    // 43 frame notes: the 41 new probes, the spawner itself and the "After" probe.
    expected.insert(expected.end(), Spawner::kCrowd + 3, "frame");
    EXPECT_EQ(notes, expected);
    // The per-frame list is in creation order: the spawner, the probe made with the scene, then the crowd.
    const auto& hooks = world.Scene().FrameHookComponents();
    ASSERT_EQ(hooks.size(), static_cast<std::size_t>(Spawner::kCrowd + 3));
    // The newest probe sits on the spawner's object yet is not listed beside it: order follows the
    // creation of components, not of their objects.
    EXPECT_EQ(hooks[1]->Object().Name(), "After");
    EXPECT_TRUE(std::is_sorted(hooks.begin(), hooks.end(), [](const Component* a, const Component* b) {
        return a->Order() < b->Order();
    }));
}

TEST_F(EngineTest, WithoutASceneThereAreNoSceneSystems) {
    // A bare Engine, since TestWorld would bring a scene with it.
    Engine engine;
    engine::AddBuiltInSystems(engine);
    // The type is registered but no scene has built it, so the lookup gives null, while Physics()
    // throws instead.
    EXPECT_EQ(engine.FindSceneSystem<PhysicsSystem>(), nullptr);
    EXPECT_THROW(Physics(engine), MissingReference);
    engine.RunFrame(1.0f / 60.0f);  // a frame without a scene still drains the completion point
}

}  // namespace
}  // namespace engine
