#include "engine/window/InterfaceView.h"

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

using testing_support::DrawnWorld;
using testing_support::kWindowHeight;
using testing_support::kWindowWidth;
using testing_support::Near;
using testing_support::PushMotion;

// Pixels in the box [x0, x1) x [y0, y1) (from the top-left) of the given colour.
int CountColor(const Picture& p, int x0, int y0, int x1, int y1, const Color& color) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += Near(p.At(x, y), color, 0.1f) ? 1 : 0;
    }
    return n;
}

class InterfaceViewTest : public ::testing::Test {
protected:
    InterfaceViewTest()
        : drawn([this](Scene& s) {
              s.CreateObject("Camara").AddComponent<Camera>();
              label = &s.CreateObject("Texto").AddComponent<TextLabel>("Apaga el automático");
              label->color = Color::Red();
              label->fontSize = 28.0f;
              label->anchor = {0.5f, 0.1f};
          }) {}
    TextLabel* label = nullptr;
    DrawnWorld drawn;
};

TEST_F(InterfaceViewTest, LabelIsDrawnAtItsAnchorInItsColour) {
    drawn.Frame();  // the toolkit sizes a new element in its first frame
    const Picture picture = drawn.Frame();
    const int y = static_cast<int>(0.1f * kWindowHeight);
    EXPECT_GT(CountColor(picture, kWindowWidth / 4, y - 20, 3 * kWindowWidth / 4, y + 20, Color::Red()), 100);
    EXPECT_EQ(CountColor(picture, 0, kWindowHeight / 2, kWindowWidth, kWindowHeight, Color::Red()), 0);

    label->anchor = {0.5f, 0.9f};
    drawn.Frame();
    const Picture moved = drawn.Frame();
    EXPECT_EQ(CountColor(moved, 0, 0, kWindowWidth, kWindowHeight / 2, Color::Red()), 0);
    EXPECT_GT(CountColor(moved, 0, kWindowHeight / 2, kWindowWidth, kWindowHeight, Color::Red()), 100);

    label->Object().SetActive(false);
    EXPECT_EQ(CountColor(drawn.Frame(), 0, 0, kWindowWidth, kWindowHeight, Color::Red()), 0);
}

TEST_F(InterfaceViewTest, PointerOverALabelIsOverTheInterface) {
    PushMotion(kWindowWidth / 2, static_cast<int>(0.1f * kWindowHeight));
    // A new element is sized in its first frame and hit-tested from the next one on.
    for (int i = 0; i < 3; ++i) drawn.Frame();
    EXPECT_TRUE(drawn.loop.PointerOverInterface());
    PushMotion(kWindowWidth / 2, kWindowHeight / 2);
    drawn.Frame();
    EXPECT_FALSE(drawn.loop.PointerOverInterface());
}

TEST_F(InterfaceViewTest, CrosshairOnlyWhileThePointerIsLocked) {
    const auto centreWhite = [&] {
        const Picture p = drawn.Frame();
        return CountColor(p, kWindowWidth / 2 - 10, kWindowHeight / 2 - 10, kWindowWidth / 2 + 10,
                          kWindowHeight / 2 + 10, Color::White());
    };
    EXPECT_EQ(centreWhite(), 0);
    drawn.Engine().GetInput().SetCursorLocked(true);
    drawn.Frame();  // the lock takes effect in the next frame's input
    EXPECT_GT(centreWhite(), 10);
}

TEST(InterfaceViewPlainTextTest, RichTextTagsAreDropped) {
    struct Case {
        const char* rich;
        const char* plain;
    };
    const Case cases[] = {
        {"Simulación completada :)", "Simulación completada :)"},
        {"<b>Mision</b>: <color=#FF0000>Apaga</color>", "Mision: Apaga"},
        {"<size=30>9</size>/9", "9/9"},
        {"a < b > c", "a < b > c"},   // not a tag
        {"<unknown>x", "<unknown>x"},  // not a rich-text tag: shown as it is
        {"abierto <", "abierto <"},
    };
    for (const Case& c : cases) EXPECT_EQ(InterfaceView::PlainText(c.rich), c.plain) << c.rich;
}

}  // namespace
}  // namespace engine
