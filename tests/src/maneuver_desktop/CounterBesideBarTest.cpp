/*
 * Checks that the mission counter takes the height of the current phase's bar and keeps its
 * horizontal place, by setting the phase on the controller and stepping one frame.
 */
#include "src/maneuver_desktop/CounterBesideBar.h"

#include <gtest/gtest.h>

#include "support/DesktopSceneTest.h"

namespace maniobra {
namespace {

class CounterBesideBarTest : public testing_support::DesktopSceneTest {
protected:
    float BarTop(int phase) {
        return Find("BarraFase" + std::to_string(phase)).GetComponent<engine::Slider>()->anchor.y;
    }
    engine::Vec2 CounterAnchor() {
        return Find("ContadorMisiones").GetComponent<engine::TextLabel>()->anchor;
    }
};

TEST_F(CounterBesideBarTest, TheCounterStandsBesideTheBarOfTheCurrentPhase) {
    const float x = CounterAnchor().x;
    EXPECT_EQ(CounterAnchor().y, BarTop(1));
    // Phases 0 to 2 are the bars 1 to 3; a phase past the last leaves the counter where it was.
    const struct {
        int phase;
        int bar;
    } cases[] = {{1, 2}, {2, 3}, {0, 1}, {2, 3}, {3, 3}, {-1, 3}};
    // The order matters, as the cases share one scene: phases 3 and -1 have no bar and expect bar
    // 3, kept from the case before.
    for (const auto& c : cases) {
        controller->currentPhase = c.phase;
        trainee.Step();
        EXPECT_EQ(CounterAnchor().y, BarTop(c.bar)) << "phase " << c.phase;
        EXPECT_EQ(CounterAnchor().x, x);
    }
    EXPECT_EQ(engine.GetLog().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
