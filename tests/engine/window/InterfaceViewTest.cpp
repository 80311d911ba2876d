#include "engine/window/InterfaceView.h"

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceScale.h"
#include "engine/ui/PointerOverInterface.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

using testing_support::DrawnWorld;
using testing_support::kWindowHeight;
using testing_support::kWindowWidth;
using testing_support::MovePointerTo;
using testing_support::Near;

// Pixels in the box [x0, x1) x [y0, y1) (from the top-left) of the given colour.
int CountColor(const Picture& p, int x0, int y0, int x1, int y1, const Color& color) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            n += Near(p.At(x, y), color, 0.1f) ? 1 : 0;
    }
    return n;
}

// What a component asks during its frame, as a hover highlight does.
class PointerProbe : public Component {
public:
    void OnFrame() override {
        over = IsPointerOverInterface(GetScene(), GetEngine().GetInput());
        answered = GetEngine().GetInput().PointerOverInterface().has_value();
    }
    bool over = false;
    bool answered = false;
};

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

TEST_F(InterfaceViewTest, SliderFillsItsValuePartInItsFillImageColour) {
    Slider* slider = nullptr;
    Image* fill = nullptr;
    drawn.Engine().LoadSceneNow("Barras", [&](Scene& s) {
        s.CreateObject("Camara").AddComponent<Camera>();
        SceneObject& bar = s.CreateObject("Barra");
        slider = &bar.AddComponent<Slider>();
        slider->anchor = {0.5f, 0.5f};
        slider->size = {200.0f, 20.0f};
        slider->maxValue = 4.0f;
        slider->value = 1.0f;
        // The fill image sits elsewhere on its own: only the slider places it.
        fill = &s.CreateObject("Relleno", &bar).AddComponent<Image>(Color::Green());
        fill->anchor = {0.1f, 0.1f};
        fill->size = {50.0f, 50.0f};
        slider->fill = *fill;
    });
    const auto green = [&](const Picture& p) {
        return CountColor(p, 0, kWindowHeight / 2 - 12, kWindowWidth, kWindowHeight / 2 + 12, Color::Green());
    };
    const Picture quarter = drawn.Frame();
    EXPECT_NEAR(green(quarter), 50 * 20, 60);
    EXPECT_EQ(CountColor(quarter, 0, 0, kWindowWidth, kWindowHeight / 3, Color::Green()), 0);
    // The filled part starts at the slider's left end.
    EXPECT_TRUE(Near(quarter.At(kWindowWidth / 2 - 95, kWindowHeight / 2), Color::Green()));
    EXPECT_FALSE(Near(quarter.At(kWindowWidth / 2, kWindowHeight / 2), Color::Green()));
    slider->value = 9.0f;  // past the maximum: full, not wider
    EXPECT_NEAR(green(drawn.Frame()), 200 * 20, 100);
    fill->color = Color::Red();
    EXPECT_EQ(green(drawn.Frame()), 0);
}

TEST_F(InterfaceViewTest, PointerOverABlockingElementIsOverTheInterface) {
    Image* panel = nullptr;
    PointerProbe* probe = nullptr;
    drawn.Engine().LoadSceneNow("Panel", [&](Scene& s) {
        s.CreateObject("Camara").AddComponent<Camera>();
        probe = &s.CreateObject("Sonda").AddComponent<PointerProbe>();
        auto& title = s.CreateObject("Titulo").AddComponent<TextLabel>("Fase");
        title.anchor = {0.5f, 0.1f};
        panel = &s.CreateObject("Panel").AddComponent<Image>(Color::Red());
        panel->anchor = {0.5f, 0.8f};
        panel->size = {100.0f, 40.0f};
    });
    struct Case {
        Vec2 pointer;  // from the top-left
        bool blocks;
        bool over;
    };
    const Case cases[] = {
        {{kWindowWidth / 2.0f, 0.8f * kWindowHeight}, true, true},    // on the image
        {{kWindowWidth / 2.0f, 0.8f * kWindowHeight}, false, false},  // on an image that lets it through
        {{kWindowWidth / 2.0f, 0.1f * kWindowHeight}, true, false},   // on a text label
        {{kWindowWidth / 2.0f, 0.5f * kWindowHeight}, true, false},   // on the scene
    };
    for (const Case& c : cases) {
        panel->blocksPointer = c.blocks;
        MovePointerTo(drawn, static_cast<int>(c.pointer.x), static_cast<int>(c.pointer.y));
        // The hover test reads the layout of the previous frame.
        for (int i = 0; i < 2; ++i)
            drawn.Frame();
        EXPECT_EQ(drawn.loop.PointerOverInterface(), c.over) << c.pointer.y << ' ' << c.blocks;
        // Components in the frame get the toolkit's answer.
        EXPECT_TRUE(probe->answered);
        EXPECT_EQ(probe->over, c.over) << c.pointer.y << ' ' << c.blocks;
    }
}

TEST_F(InterfaceViewTest, CrosshairWhileLockedPointerArrowWhileFreeAndShown) {
    // White pixels around a point of the screen (from the top-left).
    const auto whiteAround = [&](int x, int y) {
        return CountColor(drawn.Frame(), std::max(0, x - 12), std::max(0, y - 12), x + 12, y + 12,
                          Color::White());
    };
    const int cx = kWindowWidth / 2;
    const int cy = kWindowHeight / 2;
    Input& input = drawn.Engine().GetInput();
    input.SetCursorVisible(true);
    MovePointerTo(drawn, 100, 250);
    EXPECT_GT(whiteAround(106, 256), 10);  // the arrow hangs below and right of its tip
    EXPECT_EQ(whiteAround(cx, cy), 0);
    input.SetCursorVisible(false);
    EXPECT_EQ(whiteAround(106, 256), 0);

    input.SetCursorLocked(true);
    drawn.Frame();  // the lock takes effect in the next frame's input
    EXPECT_GT(whiteAround(cx, cy), 10);
    EXPECT_EQ(whiteAround(106, 256), 0);
}

// Where each drawn element sat, as fractions of the screen's height (from the top-left).
std::vector<Vec2> PlacesByHeight(const DrawnWorld& drawn, float height) {
    std::vector<Vec2> out;
    for (const InterfaceView::Placed& p : drawn.loop.Interface().Drawn()) {
        out.push_back(p.min / height);
        out.push_back(p.max / height);
    }
    return out;
}

TEST(InterfaceScaleTest, AScaledInterfaceLooksTheSameAtEverySizeAndAPlainOneKeepsItsPixels) {
    InterfaceScale* scale = nullptr;
    Image* panel = nullptr;
    DrawnWorld drawn([&](Scene& s) {
        s.CreateObject("Camara").AddComponent<Camera>();
        scale = &s.CreateObject("Lienzo").AddComponent<InterfaceScale>();
        auto& title = s.CreateObject("Titulo").AddComponent<TextLabel>("Fase 1: Desconexión");
        title.anchor = {0.5f, 0.1f};
        title.fontSize = 30.0f;
        panel = &s.CreateObject("Panel").AddComponent<Image>(Color::Red());
        panel->anchor = {0.5f, 0.8f};
        panel->size = {200.0f, 40.0f};
    });
    SDL_Window* window = testing_support::SharedWindow().Handle();
    const auto drawAt = [&](int w, int h) {
        SDL_SetWindowSize(window, w, h);
        for (int i = 0; i < 3; ++i)  // the toolkit sizes a new or resized element in its first frame
            drawn.Frame();
        return PlacesByHeight(drawn, static_cast<float>(h));
    };
    const std::vector<Vec2> small = drawAt(1280, 720);
    const std::vector<Vec2> large = drawAt(1920, 1080);
    ASSERT_EQ(small.size(), 4u);
    ASSERT_EQ(large.size(), small.size());
    for (std::size_t i = 0; i < small.size(); ++i) {
        EXPECT_NEAR(large[i].x, small[i].x, 0.01f) << i;
        EXPECT_NEAR(large[i].y, small[i].y, 0.01f) << i;
    }
    // The panel is 200 x 40 interface pixels: 300 x 60 on the taller screen.
    const InterfaceView::Placed placed = drawn.loop.Interface().Drawn()[1];
    EXPECT_EQ(placed.max - placed.min, Vec2(300.0f, 60.0f));
    // The pointer test without a window scales as the drawing does.
    Input input;
    input.SetScreenSize({1920.0f, 1080.0f});
    input.SetMousePosition({960.0f + 140.0f, 1080.0f * 0.2f});
    EXPECT_TRUE(IsPointerOverInterface(drawn.Scene(), input));
    scale->SetEnabled(false);
    EXPECT_FALSE(IsPointerOverInterface(drawn.Scene(), input));
    drawAt(1920, 1080);
    const InterfaceView::Placed plain = drawn.loop.Interface().Drawn()[1];
    EXPECT_EQ(plain.max - plain.min, Vec2(200.0f, 40.0f));
    SDL_SetWindowSize(window, kWindowWidth, kWindowHeight);
    drawn.Frame();
}

TEST_F(InterfaceViewTest, TextHasADarkOutlineThatReadsOnALightBackground) {
    drawn.Engine().LoadSceneNow("Claro", [&](Scene& s) {
        s.CreateObject("Camara").AddComponent<Camera>();
        auto& wall = s.CreateObject("Pared").AddComponent<Image>(Color::White());
        wall.size = {static_cast<float>(kWindowWidth), static_cast<float>(kWindowHeight)};
        label = &s.CreateObject("Texto").AddComponent<TextLabel>("Abre la puerta");
        label->fontSize = 28.0f;
        label->anchor = {0.5f, 0.5f};
    });
    drawn.Frame();
    const Picture picture = drawn.Frame();
    const auto& placed = drawn.loop.Interface().Drawn().back();
    const int x0 = static_cast<int>(placed.min.x) - 2, y0 = static_cast<int>(placed.min.y) - 2;
    const int x1 = static_cast<int>(placed.max.x) + 2, y1 = static_cast<int>(placed.max.y) + 2;
    const auto dark = [&](int xa, int ya, int xb, int yb) {
        int n = 0;
        for (int y = ya; y < yb; ++y) {
            for (int x = xa; x < xb; ++x)
                n += picture.At(x, y).r < 0.5f ? 1 : 0;
        }
        return n;
    };
    // White letters on white would vanish; their outline draws them.
    EXPECT_GT(dark(x0, y0, x1, y1), 150);
    EXPECT_EQ(dark(0, 0, kWindowWidth, y0 - 4), 0);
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
        {"a < b > c", "a < b > c"},    // not a tag
        {"<unknown>x", "<unknown>x"},  // not a rich-text tag: shown as it is
        {"abierto <", "abierto <"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterfaceView::PlainText(c.rich), c.plain) << c.rich;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(InterfaceViewButtonTest, AButtonOnTheScreenIsItsRectangleWithItsLabelAndAWorldLabelSitsOverItsObject) {
    Button* button = nullptr;
    TextLabel* sign = nullptr;
    testing_support::DrawnWorld drawn([&](Scene& s) {
        s.CreateObject("Camara").AddComponent<Camera>();
        button = &s.CreateObject("Boton").AddComponent<Button>();
        button->anchor = {0.25f, 0.5f};
        button->size = {200.0f, 60.0f};
        button->color = Color::Green();
        button->label = "Jugar";
        button->labelColor = Color::Red();
        SceneObject& post = s.CreateObject("Cartel");
        post.SetPosition({1.0f, 0.0f, 3.0f});  // right of the view's centre, in front
        sign = &s.CreateObject("Texto", &post).AddComponent<TextLabel>("Sala");
        sign->worldAnchor = post;
        sign->color = Color::Magenta();
    });
    drawn.Frame();
    const Picture picture = drawn.Frame();
    const int cx = testing_support::kWindowWidth / 4;
    const int cy = testing_support::kWindowHeight / 2;
    EXPECT_GT(CountColor(picture, cx - 100, cy - 30, cx + 100, cy + 30, Color::Green()), 6000);
    EXPECT_GT(CountColor(picture, cx - 40, cy - 15, cx + 40, cy + 15, Color::Red()), 30) << "the label";
    const int left = testing_support::kWindowWidth / 2;
    EXPECT_GT(CountColor(picture, left, 0, testing_support::kWindowWidth, testing_support::kWindowHeight,
                         Color::Magenta()),
              20);
    EXPECT_EQ(CountColor(picture, 0, 0, left, testing_support::kWindowHeight, Color::Magenta()), 0);

    // In the scene a button is its object's look, not a rectangle; a world label behind the camera is not
    // drawn.
    button->inWorld = true;
    sign->Object().Parent()->SetPosition({1.0f, 0.0f, -3.0f});
    drawn.Frame();
    const Picture after = drawn.Frame();
    EXPECT_EQ(CountColor(after, cx - 100, cy - 30, cx + 100, cy + 30, Color::Green()), 0);
    EXPECT_EQ(CountColor(after, 0, 0, testing_support::kWindowWidth, testing_support::kWindowHeight,
                         Color::Magenta()),
              0);
}

}  // namespace
}  // namespace engine
