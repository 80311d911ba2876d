/*
 * Switches between two listed scenes and checks what crosses the load. The first scene's component
 * counts its frames and routine steps in static counters, which can still be read once the
 * component is gone.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Starts its own routine, so a routine left running after the load would show in routineSteps even
// if the frame hook had stopped.
class Ticker : public Component {
public:
    static inline int frames = 0;
    static inline int routineSteps = 0;
    void OnStart() override { StartRoutine(Tick()); }
    void OnFrame() override { ++frames; }
    static Routine Tick() {
        for (;;) {
            ++routineSteps;
            co_await NextFrame{};
        }
    }
};

// A single-scene load: the time scale and the cursor lock cross it, the old scene's objects, components
// and routines do not.
TEST(SceneLoadTest, TimeScaleAndCursorLockOutliveALoadAndNothingElseDoes) {
    SceneList list;
    list.Add("Primera", [](Scene& s) { s.CreateObject("Reloj").AddComponent<Ticker>(); });
    list.Add("Segunda", [](Scene& s) { s.CreateObject("Vacio"); });
    TestWorld world([](Scene&) {}, list);
    ASSERT_TRUE(world.engine.LoadSceneNow("Primera"));
    world.Step(2);
    world.engine.SetTimeScale(0.5f);
    world.engine.GetInput().SetCursorLocked(true);
    world.engine.GetInput().SetCursorVisible(false);

    world.engine.LoadScene("Segunda");
    world.Step();
    // Reset only after the step that carries out the load, because the old scene may still count
    // during it. Three more steps must then leave both at zero.
    Ticker::frames = 0;
    Ticker::routineSteps = 0;
    world.Step(3);
    EXPECT_EQ(world.engine.ActiveScene().Name(), "Segunda");
    EXPECT_FALSE(world.engine.ActiveScene().Find("Reloj").Live());
    EXPECT_EQ(Ticker::frames, 0);
    EXPECT_EQ(Ticker::routineSteps, 0);
    EXPECT_EQ(world.engine.GetTimeScale(), 0.5f);
    EXPECT_TRUE(world.engine.GetInput().CursorLocked());
    EXPECT_FALSE(world.engine.GetInput().CursorVisible());
}

}  // namespace
}  // namespace engine
