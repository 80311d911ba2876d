#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfacePointer.h"
#include "engine/ui/Slider.h"
#include "engine/render/Renderer.h"
#include "engine/xr/RayHighlight.h"
#include "engine/xr/RayPress.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Records the operations bound to it, in call order.
class Recorder : public Component {
public:
    std::vector<std::string> calls;
    std::vector<float> values;
    void First() { calls.push_back("first"); }
    void Second() { calls.push_back("second"); }
    void Value(float v) { values.push_back(v); }
};

// A 1280 x 720 screen with a 200 x 60 button at its centre (x 540..740, y 330..390 from the bottom) and a
// 400 x 20 slider from -80 to 0 above it (x 440..840, y 530..550).
struct ScreenMenu {
    Button* button = nullptr;
    Slider* slider = nullptr;
    Recorder* recorder = nullptr;

    void Build(Scene& s) {
        s.CreateObject("EventSystem").AddComponent<InterfacePointer>();
        recorder = &s.CreateObject("Receptor").AddComponent<Recorder>();
        button = &s.CreateObject("Jugar").AddComponent<Button>();
        button->size = {200.0f, 60.0f};
        button->label = "Jugar";
        button->onClick.Bind(*recorder, &Recorder::First);
        button->onClick.Bind(*recorder, &Recorder::Second);
        slider = &s.CreateObject("Volumen").AddComponent<Slider>();
        slider->anchor = {0.5f, 0.25f};
        slider->size = {400.0f, 20.0f};
        slider->minValue = -80.0f;
        slider->maxValue = 0.0f;
        slider->onValueChanged.Bind(*recorder, &Recorder::Value);
    }
};

struct ButtonTest : ::testing::Test {
    ScreenMenu menu;
    TestWorld world{[this](Scene& s) { menu.Build(s); }};
    Input& input = world.engine.GetInput();

    void Click(const Vec2& at, const Vec2& releaseAt) {
        input.SetMousePosition(at);
        input.PressMouseButton(MouseButton::Left);
        world.Step();
        input.SetMousePosition(releaseAt);
        input.ReleaseMouseButton(MouseButton::Left);
        world.Step();
    }
    void Click(const Vec2& at) { Click(at, at); }
};

TEST_F(ButtonTest, AClickOnTheButtonRunsItsBindingsInOrder) {
    Click({640.0f, 360.0f});
    EXPECT_EQ(menu.recorder->calls, (std::vector<std::string>{"first", "second"}));
    // Press and release within one frame is a click too.
    input.PressMouseButton(MouseButton::Left);
    input.ReleaseMouseButton(MouseButton::Left);
    world.Step();
    EXPECT_EQ(menu.recorder->calls.size(), 4u);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(ButtonTest, NoClickOutsideWhenDraggedOffCoveredOrUnusable) {
    Click({530.0f, 360.0f});                    // beside it
    Click({640.0f, 360.0f}, {640.0f, 300.0f});  // pressed on it, released off it
    Click({640.0f, 300.0f}, {640.0f, 360.0f});  // pressed off it, released on it
    menu.button->interactable = false;
    Click({640.0f, 360.0f});
    menu.button->interactable = true;
    menu.button->Object().SetActive(false);
    Click({640.0f, 360.0f});
    menu.button->Object().SetActive(true);
    // An image made later lies over the button.
    auto& cover = world.Scene().CreateObject("Panel").AddComponent<Image>();
    cover.size = {1280.0f, 720.0f};
    Click({640.0f, 360.0f});
    EXPECT_TRUE(menu.recorder->calls.empty());
    cover.blocksPointer = false;
    Click({640.0f, 360.0f});
    EXPECT_EQ(menu.recorder->calls.size(), 2u);
}

TEST_F(ButtonTest, ABindingToADestroyedComponentIsAnErrorAndTheOthersStillRun) {
    Recorder& gone = world.Scene().CreateObject("Borrado").AddComponent<Recorder>();
    menu.button->onClick.Bind(gone, &Recorder::First);
    menu.button->onClick.Bind(*menu.recorder, &Recorder::First);
    world.Scene().Destroy(gone.Object());
    world.Step();
    Click({640.0f, 360.0f});
    EXPECT_EQ(menu.recorder->calls, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(world.Log().ErrorCount(), 1u);
    EXPECT_TRUE(world.Log().Contains("Jugar/Button: destroyed reference to Component", LogLevel::Error));
}

TEST_F(ButtonTest, TheSliderFollowsTheDragAndPassesEveryNewValue) {
    input.SetMousePosition({640.0f, 540.0f});
    input.PressMouseButton(MouseButton::Left);
    world.Step();
    EXPECT_FLOAT_EQ(menu.slider->value, -40.0f);
    for (const float x : {740.0f, 740.0f, 1000.0f, 100.0f}) {  // past the ends: held at the bounds
        input.SetMousePosition({x, 600.0f});
        world.Step();
    }
    input.ReleaseMouseButton(MouseButton::Left);
    world.Step();
    input.SetMousePosition({540.0f, 540.0f});
    world.Step(2);
    EXPECT_EQ(menu.recorder->values, (std::vector<float>{-40.0f, -20.0f, 0.0f, -80.0f}));
    EXPECT_FLOAT_EQ(menu.slider->value, -80.0f);
}

// A panel in the scene: a button's object 2 units in front of a hand's ray, with a box volume and a look,
// and a slider's object below it (2 units wide) with a handle that stands out above it; the hand's ray
// has a line to draw.
struct WorldPanel {
    Button* button = nullptr;
    Slider* slider = nullptr;
    Recorder* recorder = nullptr;
    SceneObject* hand = nullptr;

    void Build(Scene& s) {
        recorder = &s.CreateObject("Receptor").AddComponent<Recorder>();
        SceneObject& b = s.CreateObject("UnJugador");
        b.SetPosition({0.0f, 1.5f, 2.0f});
        b.AddComponent<BoxVolume>(Vec3(0.4f, 0.15f, 0.02f)).isTrigger = true;
        look = &b.AddComponent<Renderer>(MeshShape::Box, Vec3(0.4f, 0.15f, 0.02f), buttonLook);
        button = &b.AddComponent<Button>();
        button->inWorld = true;
        button->onClick.Bind(*recorder, &Recorder::First);
        SceneObject& v = s.CreateObject("Volumen");
        v.SetPosition({0.0f, 1.0f, 2.0f});
        v.SetLocalScale({2.0f, 0.1f, 0.002f});
        v.AddComponent<BoxVolume>(Vec3(1.0f)).isTrigger = true;
        slider = &v.AddComponent<Slider>();
        slider->inWorld = true;
        slider->minValue = -80.0f;
        slider->maxValue = 0.0f;
        slider->onValueChanged.Bind(*recorder, &Recorder::Value);
        SceneObject& filled = s.CreateObject("Relleno", &v);
        filled.SetLocalPosition({0.0f, 0.0f, 0.6f});
        slider->fillPart = filled;
        handle = &s.CreateObject("Tirador", &v);
        handle->SetLocalScale({0.05f, 3.0f, 1.0f});
        handle->AddComponent<BoxVolume>(Vec3(1.0f)).isTrigger = true;
        slider->handlePart = *handle;
        hand = &s.CreateObject("ManoDerecha");
        hand->SetPosition({0.0f, 1.5f, 0.0f});
        press = &hand->AddComponent<RayPress>();
        press->ray = hand->AddComponent<RayInteractor>();
        press->trigger.name = "RightPinch";
        line = &s.CreateObject("Rayo", hand);
        line->SetLocalScale({0.004f, 0.004f, 1.0f});
        line->AddComponent<Renderer>(MeshShape::Box, Vec3(1.0f), MakeMaterial("Rayo", Color::White()));
        line->SetActive(false);
        press->line = *line;
    }

    MaterialRef buttonLook = MakeMaterial("Boton", {0.2f, 0.3f, 0.4f, 1.0f});
    Renderer* look = nullptr;
    SceneObject* handle = nullptr;
    SceneObject* line = nullptr;
    RayPress* press = nullptr;
};

struct RayPressTest : ::testing::Test {
    WorldPanel panel;
    TestWorld world{[this](Scene& s) { panel.Build(s); }};
    Input& input = world.engine.GetInput();

    void Aim(const Vec3& at) { panel.hand->LookAt(at); }
    void Trigger(float value) {
        input.SetActionValue("RightPinch", value);
        world.Step();
    }
};

TEST_F(RayPressTest, TheTriggerClicksTheButtonTheRayIsOnWhenItIsLetGo) {
    Aim({0.0f, 1.5f, 2.0f});
    Trigger(0.4f);
    Trigger(1.0f);
    EXPECT_TRUE(panel.recorder->calls.empty());
    Trigger(1.0f);
    Trigger(0.0f);
    EXPECT_EQ(panel.recorder->calls.size(), 1u);
    // Let go after the ray left it: no click. Pressed beside it and let go on it: no click either.
    Trigger(1.0f);
    Aim({1.0f, 1.5f, 2.0f});
    Trigger(0.0f);
    Trigger(1.0f);
    Aim({0.0f, 1.5f, 2.0f});
    Trigger(0.0f);
    // On-screen buttons are the mouse's, not the ray's.
    panel.button->inWorld = false;
    Trigger(1.0f);
    Trigger(0.0f);
    EXPECT_EQ(panel.recorder->calls.size(), 1u);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(RayPressTest, TheSliderFollowsTheRayAlongIt) {
    Aim({0.0f, 1.0f, 2.0f});
    Trigger(1.0f);
    Aim({0.5f, 1.0f, 2.0f});
    Trigger(1.0f);
    Aim({-0.8f, 1.0f, 2.0f});
    Trigger(1.0f);
    Aim({3.0f, 1.0f, 2.0f});  // off the slider: it keeps its value
    Trigger(1.0f);
    Trigger(0.0f);
    Aim({0.0f, 1.0f, 2.0f});
    world.Step();
    ASSERT_EQ(panel.recorder->values.size(), 3u);
    EXPECT_NEAR(panel.recorder->values[0], -40.0f, 0.3f);
    EXPECT_NEAR(panel.recorder->values[1], -20.0f, 0.3f);
    EXPECT_NEAR(panel.recorder->values[2], -72.0f, 0.3f);
}

// While the ray is on the button its line runs from the hand to the button's face and the button is
// lit; on nothing pressable, or once the hand is hidden, neither.
TEST_F(RayPressTest, TheRayIsDrawnToTheButtonItIsOnAndLightsIt) {
    Aim({0.0f, 1.5f, 2.0f});
    world.Step();
    ASSERT_TRUE(panel.line->ActiveSelf());
    EXPECT_NEAR(panel.line->LocalScale().z, 1.99f, 1e-3f);
    EXPECT_LT(glm::distance(panel.line->Position(), Vec3(0.0f, 1.5f, 0.995f)), 1e-3f);
    EXPECT_LT(glm::distance(panel.line->Forward(), Vec3(0.0f, 0.0f, 1.0f)), 1e-4f);
    EXPECT_EQ(panel.press->Pointing(), panel.button);
    ASSERT_TRUE(panel.button->Object().GetComponent<RayHighlight>());
    EXPECT_TRUE(panel.button->Object().GetComponent<RayHighlight>()->Lit());
    const Color lit = panel.look->GetMaterial()->color;
    EXPECT_NEAR(lit.r, 0.32f, 1e-5f);
    EXPECT_NEAR(lit.b, 0.52f, 1e-5f);
    EXPECT_GT(panel.look->GetMaterial()->emission.r, 0.0f);

    Aim({0.0f, 4.0f, 2.0f});  // nothing there
    world.Step();
    EXPECT_FALSE(panel.line->ActiveSelf());
    EXPECT_EQ(panel.press->Pointing(), nullptr);
    EXPECT_EQ(panel.look->GetMaterial(), panel.buttonLook);

    // A button that cannot be used is not pointed at.
    Aim({0.0f, 1.5f, 2.0f});
    panel.button->interactable = false;
    world.Step();
    EXPECT_FALSE(panel.line->ActiveSelf());
    EXPECT_EQ(panel.look->GetMaterial(), panel.buttonLook);
    panel.button->interactable = true;
    world.Step();
    ASSERT_NE(panel.look->GetMaterial(), panel.buttonLook);

    // The hand hidden while on the button (its rig put away): the button gets its own look back.
    panel.hand->SetActive(false);
    world.Step();
    EXPECT_EQ(panel.look->GetMaterial(), panel.buttonLook);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

// The ray takes the slider by its handle as by its bar, and drags it from there.
TEST_F(RayPressTest, TheSliderIsTakenByItsHandleToo) {
    panel.slider->value = -40.0f;
    world.Step();  // the handle stands at the middle
    Aim(panel.handle->TransformPoint({0.0f, 0.4f, 0.0f}));  // above the bar, on the handle
    world.Step();
    EXPECT_EQ(panel.press->Pointing(), panel.slider);
    EXPECT_TRUE(panel.line->ActiveSelf());
    Trigger(1.0f);
    Aim({0.5f, 1.0f, 2.0f});
    Trigger(1.0f);
    Trigger(0.0f);
    EXPECT_NEAR(panel.slider->value, -20.0f, 0.3f);
    EXPECT_NEAR(panel.handle->LocalPosition().x, 0.25f, 4e-3f);
}

// The filled part spans the slider from its left end (local x -0.5) to the value, whoever wrote it, and
// never past either end; the slider's other axes are the part's own.
TEST_F(RayPressTest, TheFilledPartCoversTheSliderUpToItsValue) {
    const SceneObject& filled = panel.slider->fillPart.Get();
    const auto expectSpan = [&](float fraction) {
        EXPECT_NEAR(filled.LocalScale().x, fraction, 1e-3f);
        EXPECT_NEAR(filled.LocalPosition().x - 0.5f * filled.LocalScale().x, -0.5f, 1e-4f);
        EXPECT_EQ(filled.LocalPosition().z, 0.6f);
    };
    Aim({0.5f, 1.0f, 2.0f});  // three quarters of the way
    Trigger(1.0f);
    Trigger(0.0f);
    world.Step();
    expectSpan(0.75f);
    const struct {
        float value;
        float fraction;
    } cases[] = {{-80.0f, 0.0f}, {-40.0f, 0.5f}, {0.0f, 1.0f}, {-90.0f, 0.0f}, {5.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        panel.slider->value = c.value;
        world.Step();
        expectSpan(c.fraction);
    }
    // On the screen the slider's fill is the window's to draw: the part is left alone.
    panel.slider->inWorld = false;
    panel.slider->value = -40.0f;
    world.Step();
    expectSpan(1.0f);
}

}  // namespace
}  // namespace engine
