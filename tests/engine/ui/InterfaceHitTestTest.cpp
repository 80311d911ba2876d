#include "engine/ui/InterfaceHitTest.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// A button-sized image with a panel behind it and a text label over it, on an 800 x 600 screen.
struct InterfaceHitTestTest : ::testing::Test {
    Image* panel = nullptr;
    Image* button = nullptr;
    TestWorld world{[this](Scene& s) {
        panel = &s.CreateObject("Panel").AddComponent<Image>();
        panel->size = {400.0f, 300.0f};  // centred: x 200..600, y 150..450
        button = &s.CreateObject("Button").AddComponent<Image>();
        button->anchor = {0.5f, 0.5f};
        button->size = {160.0f, 40.0f};  // x 320..480, y 280..320
        s.CreateObject("Caption").AddComponent<TextLabel>().text = "Jugar";
    }};
    Input& input() { return world.engine.GetInput(); }
    void PointAndPress(const Vec2& at) {
        input().SetScreenSize({800.0f, 600.0f});
        input().SetMousePosition(at);
        input().PressMouseButton(MouseButton::Left);
    }
};

TEST_F(InterfaceHitTestTest, TheTopmostElementUnderThePointIsHit) {
    const Vec2 screen{800.0f, 600.0f};
    EXPECT_EQ(InterfaceElementAt(world.Scene(), screen, {400.0f, 300.0f}), button);
    EXPECT_EQ(InterfaceElementAt(world.Scene(), screen, {250.0f, 300.0f}), panel);
    EXPECT_FALSE(InterfaceElementAt(world.Scene(), screen, {100.0f, 300.0f}));
    button->Object().SetActive(false);
    EXPECT_EQ(InterfaceElementAt(world.Scene(), screen, {400.0f, 300.0f}), panel);
    panel->blocksPointer = false;
    EXPECT_FALSE(InterfaceElementAt(world.Scene(), screen, {400.0f, 300.0f}));
}

TEST_F(InterfaceHitTestTest, AClickOnTheButtonRectangleWithoutAWindow) {
    PointAndPress({470.0f, 285.0f});
    EXPECT_TRUE(ClickedThisFrame(*button, input()));
    EXPECT_FALSE(ClickedThisFrame(*panel, input()));  // covered by the button there
    world.Step();                                     // the press was this frame's; holding is no click
    EXPECT_FALSE(ClickedThisFrame(*button, input()));
    input().ReleaseMouseButton(MouseButton::Left);
    world.Step();
    PointAndPress({490.0f, 300.0f});  // beside the button, on the panel
    EXPECT_FALSE(ClickedThisFrame(*button, input()));
    EXPECT_TRUE(ClickedThisFrame(*panel, input()));
}

TEST_F(InterfaceHitTestTest, ADestroyedElementIsNotHitInTheFrameItGoes) {
    world.Scene().Destroy(button->Object());
    EXPECT_EQ(InterfaceElementAt(world.Scene(), {800.0f, 600.0f}, {400.0f, 300.0f}), panel);
}

}  // namespace
}  // namespace engine
