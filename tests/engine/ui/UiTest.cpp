/*
 * Checks HTML colour parsing, the slider's filled fraction and the pointer-over-interface query.
 * The colour and slider tests need no scene, while the pointer test builds one in a TestWorld and
 * sets the screen size and mouse position directly on its Input. That test keeps changing the same
 * scene, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/ui/HtmlColor.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerOverInterface.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "support/Compare.h"

namespace engine {
namespace {

using testing_support::TestWorld;

using testing_support::NearColor;

TEST(HtmlColorTest, ParsesTheHexFormsAndNames) {
    struct Case {
        std::string text;
        Color expected;
    };
    const Case cases[] = {
        {"#19C800", {25 / 255.0f, 200 / 255.0f, 0, 1}},
        {"#3C9300", {60 / 255.0f, 147 / 255.0f, 0, 1}},
        {"#3c9300", {60 / 255.0f, 147 / 255.0f, 0, 1}},
        {"#F00", {1, 0, 0, 1}},
        {"#F008", {1, 0, 0, 0x88 / 255.0f}},
        {"#00FF0080", {0, 1, 0, 128 / 255.0f}},
        {"Magenta", {1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        // Black matches no expected colour, so a parse that returned true without writing would
        // fail.
        Color out = Color::Black();
        EXPECT_TRUE(TryParseHtmlString(c.text, out)) << c.text;
        EXPECT_TRUE(NearColor(out, c.expected)) << c.text;
    }
}

TEST(HtmlColorTest, LeavesTheColourAloneWhenItDoesNotParse) {
    for (const std::string text : {"", "#", "19C800", "#19C80", "#GGGGGG", "purplish"}) {
        // Four distinct values, compared exactly, reveal even one channel written before the parse
        // gave up.
        Color out{0.1f, 0.2f, 0.3f, 0.4f};
        EXPECT_FALSE(TryParseHtmlString(text, out)) << text;
        EXPECT_EQ(out, (Color{0.1f, 0.2f, 0.3f, 0.4f})) << text;
    }
}

TEST(SliderTest, FilledFractionIsClampedAndEmptyForAnEmptyRange) {
    Slider slider;
    slider.maxValue = 9;
    slider.value = 3;
    EXPECT_FLOAT_EQ(slider.FilledFraction(), 1.0f / 3.0f);
    slider.value = 12;
    EXPECT_FLOAT_EQ(slider.FilledFraction(), 1.0f);
    // With no range to divide by, the fraction must be 0 and not the NaN of 0 / 0.
    slider.maxValue = 0;
    slider.value = 0;
    EXPECT_FLOAT_EQ(slider.FilledFraction(), 0.0f);
}

TEST(PointerOverInterfaceTest, OnlyEnabledBlockingRectanglesUnderThePointerCount) {
    Image* bar = nullptr;
    TestWorld world([&](Scene& s) {
        // 200 x 20 pixels whose top-left corner is at 10 % of the width and 10 % of the height.
        bar = &s.CreateObject("Barra").AddComponent<Image>();
        bar->anchor = {0.1f, 0.1f};
        bar->pivot = {0.0f, 0.0f};
        bar->size = {200.0f, 20.0f};
        s.CreateObject("Texto").AddComponent<TextLabel>("texto").anchor = {0.5f, 0.5f};
    });
    Input& input = world.engine.GetInput();
    input.SetScreenSize({1000.0f, 500.0f});
    const ScreenRect rect = bar->RectOnScreen(input.ScreenSize());
    // Screen y grows upwards: 10 % down from the top of 500 is y 450, and the bar hangs 20 below
    // it, to 430.
    EXPECT_EQ(rect.min, Vec2(100.0f, 430.0f));
    EXPECT_EQ(rect.max, Vec2(300.0f, 450.0f));
    input.SetMousePosition({150.0f, 440.0f});
    EXPECT_TRUE(IsPointerOverInterface(world.Scene(), input));
    input.SetMousePosition({500.0f, 250.0f});  // over the text label only
    EXPECT_FALSE(IsPointerOverInterface(world.Scene(), input));
    input.SetMousePosition({150.0f, 440.0f});
    bar->blocksPointer = false;
    EXPECT_FALSE(IsPointerOverInterface(world.Scene(), input));
    // Blocking again, so only the inactive object can make the next check false.
    bar->blocksPointer = true;
    bar->Object().SetActive(false);
    EXPECT_FALSE(IsPointerOverInterface(world.Scene(), input));
}

}  // namespace
}  // namespace engine
