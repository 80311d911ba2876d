// The desktop build's menus in the window, with SDL mouse events alone: the main menu, the options panel
// with the master volume, back to the exercise, restart and quit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WindowFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "scenes/BuildList.h"
#include "src/menus/OptionsMenu.h"

namespace maniobra {
namespace {

using engine::SceneObject;
using testing_support::DrawnWorld;
using testing_support::MovePointerTo;
using testing_support::PushButton;
using testing_support::PushMotion;

class DesktopMenuWindowTest : public ::testing::Test {
protected:
    DesktopMenuWindowTest() : drawn("DesktopScene", BuildList(Build::Desktop)) {
        drawn.Engine().GetInput().SetCursorVisible(true);
        drawn.Frame();
        drawn.Frame();
    }

    bool Shown(const char* name) {
        const engine::Ref<SceneObject> found = drawn.Scene().Find(name);
        return found && found->ActiveInHierarchy();
    }
    engine::Scene& Scene() { return drawn.Scene(); }
    // The centre of an element's rectangle, pixels from the top-left.
    engine::Vec2 Centre(const engine::UiElement& element) {
        const engine::Vec2 screen = drawn.Engine().GetInput().ScreenSize();
        const engine::ScreenRect rect = element.RectOnScreen(screen);
        return {(rect.min.x + rect.max.x) * 0.5f, screen.y - (rect.min.y + rect.max.y) * 0.5f};
    }
    // Moves the pointer onto the button named `name` and clicks it.
    void Click(const char* name) {
        const engine::Vec2 at = Centre(*Scene().Find(name)->GetComponent<engine::Button>());
        MovePointerTo(drawn, static_cast<int>(at.x), static_cast<int>(at.y));
        PushButton(SDL_BUTTON_LEFT, true);
        drawn.Frame();
        PushButton(SDL_BUTTON_LEFT, false);
        drawn.Frame();
        drawn.Frame();  // a load requested by the click takes effect at the end of its frame
    }
    const std::string& Text(const char* name) {
        return Scene().Find(name)->GetComponent<engine::TextLabel>()->text;
    }
    float MasterVolume() {
        return *drawn.Engine().GetServices().Get<engine::AudioMixer>().GetFloat("MasterVolume");
    }

    DrawnWorld drawn;
};

TEST_F(DesktopMenuWindowTest, StartsOnTheMainMenuAndPlayRunsTheExerciseWithThePointerLocked) {
    EXPECT_TRUE(Shown("MenuPrincipal"));
    EXPECT_FALSE(Shown("Jugador"));
    EXPECT_FALSE(Shown("Interfaz"));
    EXPECT_FALSE(Shown("MenuOpciones"));
    EXPECT_EQ(&engine::Camera::Main(Scene())->Object(), Scene().Find("Menu Camera").Raw());

    Click("BotonJugar");
    EXPECT_FALSE(Shown("MenuPrincipal"));
    EXPECT_FALSE(Shown("Menu Camera"));
    EXPECT_TRUE(Shown("Jugador"));
    EXPECT_TRUE(Shown("Interfaz"));
    engine::Input& input = drawn.Engine().GetInput();
    EXPECT_TRUE(input.CursorLocked());
    EXPECT_EQ(drawn.Engine().GetTimeScale(), 1.0f);
    // Aiming by looking: the mouse turns the view and the pointer stays at the screen's centre.
    SceneObject& body = Scene().Find("Jugador").Get();
    const float yaw = body.LocalEulerAngles().y;
    for (int i = 0; i < 10; ++i) {
        PushMotion(20, 0);
        drawn.Frame();
    }
    EXPECT_GT(std::abs(body.LocalEulerAngles().y - yaw), 1.0f);
    const engine::Vec2 pointer = input.MousePosition() - input.ScreenSize() * 0.5f;
    EXPECT_LE(std::abs(pointer.x) + std::abs(pointer.y), 1.0f) << "at the centre pixel";
}

TEST_F(DesktopMenuWindowTest, OptionsSetTheVolumeAndRestartKeepsItBackGoesToTheExercise) {
    Click("BotonOpciones");
    EXPECT_FALSE(Shown("MenuPrincipal"));
    ASSERT_TRUE(Shown("MenuOpciones"));
    EXPECT_EQ(Text("Porcentaje"), "100%");

    // Drag the slider from its middle to a quarter of its width.
    engine::Slider& slider = Scene().Find("Volumen")->GetComponent<engine::Slider>().Get();
    const engine::ScreenRect rect = slider.RectOnScreen(drawn.Engine().GetInput().ScreenSize());
    const engine::Vec2 middle = Centre(slider);
    MovePointerTo(drawn, static_cast<int>(middle.x), static_cast<int>(middle.y));
    PushButton(SDL_BUTTON_LEFT, true);
    drawn.Frame();
    PushMotion(-static_cast<int>((rect.max.x - rect.min.x) * 0.25f), 0);
    drawn.Frame();
    PushButton(SDL_BUTTON_LEFT, false);
    drawn.Frame();
    const float value = slider.value;
    EXPECT_NEAR(value, -60.0f, 1.0f);
    EXPECT_EQ(MasterVolume(), value);
    const std::string label = std::to_string(static_cast<int>((value + 80.0f) / 80.0f * 100.0f)) + "%";
    EXPECT_EQ(Text("Porcentaje"), label);

    // Restart: a fresh copy of the scene on its main menu; the mixer outlives it and the panel shows it.
    Click("BotonReiniciar");
    EXPECT_TRUE(Shown("MenuPrincipal"));
    EXPECT_FALSE(Shown("MenuOpciones"));
    EXPECT_EQ(MasterVolume(), value);
    // The hidden panel's label shows the kept volume.
    EXPECT_EQ(Scene().Find("Menus")->GetComponent<OptionsMenu>()->volumeText->text, label);
    EXPECT_TRUE(drawn.Engine().GetInput().CursorLocked());

    // The locked pointer sits at the centre, on "Jugar".
    PushButton(SDL_BUTTON_LEFT, true);
    drawn.Frame();
    PushButton(SDL_BUTTON_LEFT, false);
    drawn.Frame();
    EXPECT_TRUE(Shown("Jugador"));
    EXPECT_FALSE(Shown("MenuPrincipal"));
}

TEST_F(DesktopMenuWindowTest, BackToTheExerciseFromTheOptionsAndQuitFromTheMainMenu) {
    Click("BotonOpciones");
    Click("BotonVolver");
    EXPECT_FALSE(Shown("MenuOpciones"));
    EXPECT_TRUE(Shown("Jugador"));
    EXPECT_TRUE(drawn.Engine().GetInput().CursorLocked());
    EXPECT_EQ(drawn.Engine().GetLog().ErrorCount(), 0u);

    ASSERT_TRUE(drawn.Engine().LoadSceneNow("DesktopScene"));
    drawn.Engine().GetInput().SetCursorLocked(false);
    drawn.Frame();
    EXPECT_FALSE(drawn.Engine().QuitRequested());
    Click("BotonSalir");
    EXPECT_TRUE(drawn.Engine().QuitRequested());
}

}  // namespace
}  // namespace maniobra
