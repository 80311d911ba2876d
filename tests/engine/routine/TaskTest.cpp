/*
 * Checks how tasks pass values and failures up a chain of awaits, and how completions wake them. A
 * Completion may be completed from another thread; its waiter is resumed on the main thread when
 * the engine drains its queue during a frame. A routine waiting on a task goes on in the next
 * routine pass, one frame after that, while a spawned task runs on directly at the drain. Tasks
 * end with the routine or component that owns them, and a task spawned without an owner outlives a
 * scene load.
 */
#include "engine/routine/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TestWorld.h"
#include "engine/routine/Completion.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Finishes without ever waiting, so a chain built from it needs no frame.
Task<int> Value(int v) { co_return v; }

Task<int> Sum(int a, int b) {
    const int x = co_await Value(a);
    const int y = co_await Value(b);
    co_return x + y;
}

// The text is taken by value so that it lives in the coroutine's frame. The await first makes the
// throw come from a coroutine that has already awaited another.
Task<int> Fails(std::string why) {
    co_await Value(0);
    throw std::runtime_error(why);
}

Task<int> PassesTheFailureOn() {
    const int v = co_await Fails("deep failure");
    co_return v + 1;  // never reached
}

// The await binds tighter than the plus, so this gives the completed value plus one: 9 becomes 10.
// The added one shows that the value came through this task.
Task<int> Awaits(Completion<int> done) { co_return co_await done + 1; }

Task<> Nothing(Completion<> done) { co_await done; }

// Runs tasks from its routines and keeps what they gave.
class Caller : public Component {
public:
    std::vector<int> values;
    std::vector<std::string> failures;
    std::vector<std::uint64_t> resumedAt;

    // Catches what the task throws, and notes the frame of resumption after a value and after a
    // failure alike.
    Routine Get(Task<int> task) {
        try {
            values.push_back(co_await std::move(task));
        } catch (const std::exception& e) {
            failures.push_back(e.what());
        }
        resumedAt.push_back(GetEngine().FrameIndex());
    }
    // Has no catch, so a failing task ends the routine itself.
    Routine Raw(Task<int> task) { values.push_back(co_await std::move(task)); }
    // The second task is awaited only once the first has given its value, so the order of the
    // values is fixed whatever order the completions arrive in.
    Routine WaitBoth(Task<int> first, Task<int> second) {
        values.push_back(co_await std::move(first));
        values.push_back(co_await std::move(second));
    }
};

struct TaskTest : ::testing::Test {
    Caller* caller = nullptr;
    TestWorld world{[this](Scene& s) { caller = &s.CreateObject("Caller").AddComponent<Caller>(); }};
    // Ties the completion to this engine's queue, which Step drains.
    Completion<int> Make() { return Completion<int>(world.engine.Completions()); }
};

TEST_F(TaskTest, AChainThatNeverWaitsGivesItsValueInsideTheStartCall) {
    caller->StartRoutine(caller->Get(Sum(2, 3)));
    // No frame is stepped: 2 + 3 is there as soon as StartRoutine returns.
    EXPECT_EQ(caller->values, std::vector<int>{5});
    EXPECT_EQ(caller->resumedAt, std::vector<std::uint64_t>{world.engine.FrameIndex()});
}

TEST_F(TaskTest, AFailureCrossesTheChainToTheRoutinesCatch) {
    caller->StartRoutine(caller->Get(PassesTheFailureOn()));
    EXPECT_TRUE(caller->values.empty());
    EXPECT_EQ(caller->failures, std::vector<std::string>{"deep failure"});
    // The routine caught the failure itself, so nothing is left to log.
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(TaskTest, AnUncaughtFailureEndsTheRoutineThroughTheGuard) {
    caller->StartRoutine(caller->Raw(Fails("no reply")));
    EXPECT_TRUE(world.Log().Contains("Caller/Caller: no reply", LogLevel::Error));
    EXPECT_EQ(world.engine.Routines().RunningCount(*caller), 0u);
}

TEST_F(TaskTest, ACompletionFromAnotherThreadResumesOnTheMainThreadAtTheCompletionPoint) {
    Completion<int> done = Make();
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id ranOn;
    bool resumed = false;
    // The task gets its targets as pointer parameters, which are copied into its frame; the lambda
    // object need not live as long as the task.
    auto task = [](Completion<int> c, std::thread::id* where, bool* flag) -> Task<int> {
        const int v = co_await c;
        *where = std::this_thread::get_id();
        *flag = true;
        co_return v;
    };
    world.engine.Spawn(task(done, &ranOn, &resumed));
    std::thread worker([done] { done.Complete(41); });
    // Joining first means the completion has surely been posted, and the flag can be read without
    // a race.
    worker.join();
    EXPECT_FALSE(resumed);  // posted, not run on the worker
    EXPECT_EQ(world.engine.SpawnedCount(), 1u);
    world.Step();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(ranOn, main);
    EXPECT_EQ(world.engine.SpawnedCount(), 0u);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(TaskTest, ARoutineAwaitingACompletedTaskResumesInTheNextRoutinePass) {
    Completion<int> done = Make();
    caller->StartRoutine(caller->Get(Awaits(done)));
    world.Step(3);
    EXPECT_TRUE(caller->values.empty());
    // The index of the frame that the next Step will run.
    const std::uint64_t completedIn = world.engine.FrameIndex() + 1;
    done.Complete(9);
    world.Step();  // drained at this frame's completion point
    // Routines have their pass before the completion point, so the task finishes in this frame but
    // the routine must wait for the next frame's pass.
    EXPECT_TRUE(caller->values.empty());
    world.Step();
    EXPECT_EQ(caller->values, std::vector<int>{10});
    EXPECT_EQ(caller->resumedAt, std::vector<std::uint64_t>{completedIn + 1});
}

TEST_F(TaskTest, AFailedCompletionReachesTheAwaitingRoutine) {
    Completion<int> done = Make();
    caller->StartRoutine(caller->Get(Awaits(done)));
    done.Fail(std::make_exception_ptr(std::runtime_error("refused")));
    done.Complete(1);  // the first result holds
    // One frame drains the failure into the task and the next resumes the routine with it.
    world.Step(2);
    EXPECT_EQ(caller->failures, std::vector<std::string>{"refused"});
    EXPECT_TRUE(caller->values.empty());
}

TEST_F(TaskTest, ARoutineStoppedWhileWaitingEndsItsTaskAndALateCompletionWakesNothing) {
    Completion<int> done = Make();
    caller->StartRoutine(caller->WaitBoth(Awaits(done), Value(5)));
    world.Step();
    // Stopping the routine also ends the task it waits on. The completion is still held here and
    // is completed afterwards with nobody left to wake.
    caller->StopAllRoutines();
    done.Complete(1);
    world.Step(3);
    EXPECT_TRUE(caller->values.empty());
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(TaskTest, TasksAwaitedOneAfterTheOtherEachWaitForTheirOwnCompletion) {
    Completion<int> first = Make();
    Completion<int> second = Make();
    caller->StartRoutine(caller->WaitBoth(Awaits(first), Awaits(second)));
    // Completed out of order: the value 20 is kept until the routine gets to it, and nothing is
    // recorded before the first arrives.
    second.Complete(20);
    world.Step(2);
    EXPECT_TRUE(caller->values.empty());
    first.Complete(10);
    world.Step(2);
    // Both values appear within two frames: the first frame drains the first completion, and in
    // the second the routine resumes and finds the other already complete, with no further wait.
    EXPECT_EQ(caller->values, (std::vector<int>{11, 21}));
}

TEST_F(TaskTest, AFailureEscapingASpawnedTaskGoesToTheOneHandler) {
    world.engine.Spawn(Fails("lost connection"));
    // The task throws before it ever waits, so the error is logged inside Spawn, without a frame.
    EXPECT_TRUE(world.Log().Contains("task: lost connection", LogLevel::Error));
    Completion<> later(world.engine.Completions());
    auto failsLater = [](Completion<> c) -> Task<> {
        co_await c;
        throw std::runtime_error("late failure");
    };
    world.engine.Spawn(failsLater(later));
    world.Step();
    // Still the one error from above, since the second task is waiting.
    EXPECT_EQ(world.Log().ErrorCount(), 1u);
    later.Complete();
    world.Step();
    EXPECT_TRUE(world.Log().Contains("task: late failure", LogLevel::Error));
    EXPECT_EQ(world.engine.SpawnedCount(), 0u);
}

TEST_F(TaskTest, SpawnedTasksOutliveASceneLoad) {
    Completion<> done(world.engine.Completions());
    bool finished = false;
    auto run = [](Completion<> c, bool* flag) -> Task<> {
        co_await Nothing(c);
        *flag = true;
    };
    // Spawned without a component, so no scene owns it and the load below leaves it waiting.
    world.engine.Spawn(run(done, &finished));
    world.engine.LoadSceneNow("Other", [](Scene&) {});
    done.Complete();
    world.Step();
    EXPECT_TRUE(finished);
}

// A task of the component: it uses the component's fields after each wait.
class Owner : public Component {
public:
    std::vector<int> got;
    // Waits in two different places, first inside a nested task and then directly on a completion.
    // Completing with 1 and 7 gives 2 and 7, as the nested task adds one.
    Task<> Collect(Completion<int> first, Completion<int> second) {
        got.push_back(co_await Awaits(first));
        got.push_back(co_await second);
    }
};

TEST_F(TaskTest, ATaskOfAComponentStopsWithItWhereverItWaits) {
    struct Case {
        const char* name;
        bool destroyOnly;  // the object destroyed, or the whole scene replaced
        int completeBefore;  // completions that arrive while the owner lives
    };
    // With no completion beforehand the owner goes while the nested task waits; with one, while
    // Collect itself does.
    for (const Case c : {Case{"destroyed before any reply", true, 0}, Case{"destroyed after one reply", true, 1},
                         Case{"scene replaced before any reply", false, 0},
                         Case{"scene replaced after one reply", false, 1}}) {
        SCOPED_TRACE(c.name);
        world.engine.LoadSceneNow("Owned", [](Scene&) {});
        SceneObject& object = world.engine.ActiveScene().CreateObject("Owner");
        Owner& owner = object.AddComponent<Owner>();
        Completion<int> first = Make();
        Completion<int> second = Make();
        // Naming the owner ties the task to it, unlike Spawn with the task alone.
        world.engine.Spawn(owner, owner.Collect(first, second));
        if (c.completeBefore > 0) {
            first.Complete(1);
            // One frame is enough, as a spawned task resumes at the completion point without
            // waiting for a routine pass.
            world.Step();
            EXPECT_EQ(owner.got, std::vector<int>{2});
        }
        if (c.destroyOnly)
            world.engine.ActiveScene().Destroy(object);
        else
            world.engine.LoadSceneNow("Other", [](Scene&) {});
        world.Step();
        EXPECT_EQ(world.engine.SpawnedCount(), 0u);
        // Completing the first a second time has no effect when it is already done; in the other
        // cases both are completed here for the first time.
        first.Complete(5);
        second.Complete(7);
        world.Step(2);  // a resumption here would write into the destroyed owner
        EXPECT_EQ(world.Log().ErrorCount(), 0u);
    }
}

TEST_F(TaskTest, ATaskOfALiveComponentRunsToItsEnd) {
    Owner& owner = world.engine.ActiveScene().CreateObject("Owner").AddComponent<Owner>();
    Completion<int> first = Make();
    Completion<int> second = Make();
    world.engine.Spawn(owner, owner.Collect(first, second));
    first.Complete(1);
    second.Complete(7);
    world.Step(2);
    EXPECT_EQ(owner.got, (std::vector<int>{2, 7}));
    EXPECT_EQ(world.engine.SpawnedCount(), 0u);
}

}  // namespace
}  // namespace engine
