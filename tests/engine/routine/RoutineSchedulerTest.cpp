/*
 * Checks when routines run, who can stop them and what happens when one fails. A Recorder starts
 * routines on itself, and each step appends a mark with an id, which the tests count after
 * stepping the world by hand. A routine's first step runs inside StartRoutine, so the usual sum is
 * one mark plus one for each later frame. Stopping is tried through the owner, through a handle,
 * from inside a routine, and by deactivating, destroying or replacing what owns it.
 */
#include "engine/routine/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "TestWorld.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Records the frame and game time of each of its routine steps.
class Recorder : public Component {
public:
    struct Mark {
        std::uint64_t frame;
        double time;
        int id;
    };
    std::vector<Mark> marks;

    // The wait follows the last mark too, so the routine is still running after it and ends one
    // frame later.
    Routine Every(int id, int steps) {
        for (int i = 0; i < steps; ++i) {
            marks.push_back({GetEngine().FrameIndex(), GetEngine().GameTime(), id});
            co_await NextFrame{};
        }
    }
    Routine Wait(int id, double seconds) {
        co_await WaitSeconds{seconds};
        marks.push_back({GetEngine().FrameIndex(), GetEngine().GameTime(), id});
    }
    Routine StopSelfAfter(int steps) {
        for (int i = 0;; ++i) {
            marks.push_back({GetEngine().FrameIndex(), GetEngine().GameTime(), 7});
            // The call returns into the running body, which goes on to the wait below and is not
            // resumed from there.
            if (i + 1 == steps) StopAllRoutines();
            co_await NextFrame{};
        }
    }
    Routine Throws() {
        // The wait moves the throw out of the StartRoutine call and into a later frame.
        co_await NextFrame{};
        throw std::runtime_error("broken step");
    }
};

struct RoutineFixture : ::testing::Test {
    Recorder* recorder = nullptr;  // set while the world builds its scene
    // The builder sets the pointer above, so the world has to be declared after it.
    TestWorld world{[this](Scene& s) { recorder = &s.CreateObject("Owner").AddComponent<Recorder>(); }};
};

TEST_F(RoutineFixture, FirstStepRunsInsideTheStartCallThenOncePerFrame) {
    world.Step();
    recorder->StartRoutine(recorder->Every(1, 3));
    ASSERT_EQ(recorder->marks.size(), 1u);
    EXPECT_EQ(recorder->marks[0].frame, world.engine.FrameIndex());
    // Two frames bring the remaining marks and a third lets the loop run out, so five are more
    // than enough for the running count to reach 0.
    world.Step(5);
    ASSERT_EQ(recorder->marks.size(), 3u);
    EXPECT_EQ(recorder->marks[1].frame, recorder->marks[0].frame + 1);
    EXPECT_EQ(recorder->marks[2].frame, recorder->marks[0].frame + 2);
    EXPECT_EQ(world.engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, TimedWaitCountsScaledGameTime) {
    recorder->StartRoutine(recorder->Wait(2, 1.0));
    world.engine.SetTimeScale(0.0f);
    // At scale 0 these frames add no game time, so none of them counts towards the wait.
    // Afterwards 59 frames are still short of a second and 61 are enough.
    world.Step(200);
    EXPECT_TRUE(recorder->marks.empty());
    world.engine.SetTimeScale(1.0f);
    world.Step(59);
    EXPECT_TRUE(recorder->marks.empty());
    world.Step(2);
    ASSERT_EQ(recorder->marks.size(), 1u);
    // The small tolerance allows for rounding in the summed frame times.
    EXPECT_GE(recorder->marks[0].time, 1.0 - 1e-9);
}

TEST_F(RoutineFixture, StopAllEndsEveryRoutineOfTheOwnerAlsoFromInsideOne) {
    recorder->StartRoutine(recorder->Every(1, 100));
    recorder->StartRoutine(recorder->StopSelfAfter(3));
    world.Step(10);
    // Both ran their first step and two more frames, then the second stopped both.
    int first = 0, second = 0;
    for (const auto& m : recorder->marks)
        (m.id == 1 ? first : second)++;
    EXPECT_EQ(second, 3);
    // The first routine also has 3 marks because it was started earlier and runs before the second
    // in each frame; in the frame of the stop it has already made its mark.
    EXPECT_EQ(first, 3);
    EXPECT_EQ(world.engine.Routines().RunningCount(*recorder), 0u);
}

TEST_F(RoutineFixture, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    recorder->StartRoutine(recorder->Every(1, 100));
    recorder->Object().SetActive(false);
    world.Step(3);
    // The one mark comes from the start call; none is added while the object is inactive.
    EXPECT_EQ(recorder->marks.size(), 1u);
    recorder->Object().SetActive(true);
    recorder->StartRoutine(recorder->Every(2, 100));
    world.Scene().Destroy(recorder->Object());
    // The routines are gone as soon as Destroy returns, before another frame runs.
    EXPECT_EQ(world.engine.Routines().RunningCount(), 0u);
    world.Step(3);
}

TEST_F(RoutineFixture, AFailingStepIsLoggedWithNamesAndEndsOnlyThatRoutine) {
    recorder->StartRoutine(recorder->Throws());
    recorder->StartRoutine(recorder->Every(1, 5));
    world.Step(6);
    ASSERT_EQ(world.Log().ErrorCount(), 1u);
    EXPECT_EQ(world.Log().Lines().back().text, "Owner/Recorder: broken step");
    // One mark at the start and four in later frames: the failure beside it costs this routine no
    // step.
    EXPECT_EQ(recorder->marks.size(), 5u);
}

TEST_F(RoutineFixture, ReplacingTheSceneStopsRoutines) {
    recorder->StartRoutine(recorder->Every(1, 100));
    // Called between frames, the load takes effect at once, and the count is already 0 when it
    // returns. The recorder went with the old scene and must not be used after this.
    world.engine.LoadSceneNow("Other", [](Scene&) {});
    EXPECT_EQ(world.engine.Routines().RunningCount(), 0u);
    world.Step(2);
}

std::size_t MarksOf(const Recorder& r, int id) {
    return static_cast<std::size_t>(
        std::count_if(r.marks.begin(), r.marks.end(), [id](const Recorder::Mark& m) { return m.id == id; }));
}

TEST_F(RoutineFixture, AHandleStopsItsOneRoutineAndTheOthersRunOn) {
    const RoutineHandle first = recorder->StartRoutine(recorder->Every(1, 100));
    const RoutineHandle second = recorder->StartRoutine(recorder->Every(2, 100));
    EXPECT_NE(first, second);
    EXPECT_TRUE(recorder->RoutineRunning(first));
    recorder->StopRoutine(first);
    EXPECT_FALSE(recorder->RoutineRunning(first));
    EXPECT_TRUE(recorder->RoutineRunning(second));
    world.Step(3);
    EXPECT_EQ(MarksOf(*recorder, 1), 1u);
    // The second has its start step and three frames, 1 + 3 = 4, while the first keeps the single
    // mark from its start.
    EXPECT_EQ(MarksOf(*recorder, 2), 4u);
}

TEST_F(RoutineFixture, AStaleHandleStopsNothingEvenWhenItsSlotIsReused) {
    const RoutineHandle ended = recorder->StartRoutine(recorder->Every(1, 1));
    world.Step();  // the routine ends
    EXPECT_FALSE(recorder->RoutineRunning(ended));
    const RoutineHandle stopped = recorder->StartRoutine(recorder->Every(2, 100));
    recorder->StopRoutine(stopped);
    // Both slots are free again; new routines take them.
    const RoutineHandle a = recorder->StartRoutine(recorder->Every(3, 100));
    const RoutineHandle b = recorder->StartRoutine(recorder->Every(4, 100));
    // At least one slot is in use again, so a slot number alone does not identify a routine. The
    // old handles must still be told apart from the new ones.
    EXPECT_TRUE(a.slot == ended.slot || b.slot == ended.slot);
    recorder->StopRoutine(ended);
    recorder->StopRoutine(stopped);
    // A default handle names no routine, and stopping it does nothing.
    recorder->StopRoutine(RoutineHandle{});
    world.Step(2);
    EXPECT_EQ(MarksOf(*recorder, 3), 3u);
    EXPECT_EQ(MarksOf(*recorder, 4), 3u);
    EXPECT_EQ(world.engine.Routines().RunningCount(*recorder), 2u);
}

TEST_F(RoutineFixture, ARoutinesHandleStopsItOnlyThroughItsOwnComponent) {
    Recorder* other = nullptr;
    // The load destroys the fixture's recorder, so the pointer is set again from the new scene.
    world.engine.LoadSceneNow("Two", [&](Scene& s) {
        recorder = &s.CreateObject("Owner").AddComponent<Recorder>();
        other = &s.CreateObject("Other").AddComponent<Recorder>();
    });
    const RoutineHandle own = recorder->StartRoutine(recorder->Every(1, 100));
    // Neither call on the other component reaches this routine, which goes on to 1 + 2 = 3 marks.
    other->StopRoutine(own);
    other->StopAllRoutines();
    world.Step(2);
    EXPECT_EQ(MarksOf(*recorder, 1), 3u);
    // A routine that stops itself by its handle ends at its next wait.
    RoutineHandle self;
    // The lambda takes pointers as parameters because a coroutine keeps its parameters in its own
    // frame, whereas captures would stay in the lambda object.
    auto stopsItself = [](Recorder* r, RoutineHandle* h) -> Routine {
        for (int i = 0;; ++i) {
            r->marks.push_back({0, 0.0, 9});
            // The handle is assigned only when StartRoutine returns, after the step with i == 0
            // has run. The second step is therefore the first that can use it.
            if (i == 1) r->StopRoutine(*h);
            co_await NextFrame{};
        }
    };
    self = other->StartRoutine(stopsItself(other, &self));
    world.Step(4);
    EXPECT_EQ(MarksOf(*other, 9), 2u);
    EXPECT_FALSE(other->RoutineRunning(self));
}

}  // namespace
}  // namespace engine
