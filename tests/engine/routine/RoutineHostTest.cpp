/*
 * Checks that a routine belongs to the component that started it, not to the one whose method it
 * runs.
 */
#include "engine/routine/RoutineHost.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {

using testing_support::TestWorld;

class Owner : public Component {
public:
    int ticks = 0;
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

TEST(RoutineHostTest, ARoutineStartedOnAHostOutlivesTheOtherComponentsStop) {
    Owner* owner = nullptr;
    RoutineHost* host = nullptr;
    TestWorld world([&](Scene& s) {
        SceneObject& o = s.CreateObject("O");
        owner = &o.AddComponent<Owner>();
        host = &o.AddComponent<RoutineHost>();
    });
    host->StartRoutine(owner->Tick());
    // The routine counts in the owner's field but was started on the host, so this leaves it
    // running: one tick inside the start call and three frames make 4.
    owner->StopAllRoutines();
    world.Step(3);
    EXPECT_EQ(owner->ticks, 4);
    host->StopAllRoutines();
    world.Step(3);
    EXPECT_EQ(owner->ticks, 4);
}

}  // namespace
}  // namespace engine
