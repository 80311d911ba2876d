// The head-mounted build in the window, with SDL events alone through the device stand-in: the lobby's
// panel and the exercise's menus pressed with the hand's ray and trigger (the ray drawn, the button under it
// lit), the volume slider dragged with it by its bar and by its handle, and the exercise's exit portal
// walked into.
#include <gtest/gtest.h>

#include <string>

#include "HeadsetTrainee.h"
#include "WindowFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/render/Camera.h"
#include "engine/xr/RayHighlight.h"
#include "engine/xr/RayPress.h"
#include "scenes/BuildList.h"

namespace maniobra {
namespace {

using testing_support::DrawnWorld;
using testing_support::HeadsetTrainee;

// Whether a hand's ray is drawn (its line shown).
bool AnyRayShown(DrawnWorld& drawn) {
    for (const engine::RayPress* press : drawn.Scene().ComponentsOf<engine::RayPress>()) {
        if (press->line && press->line->ActiveInHierarchy()) return true;
    }
    return false;
}

bool Lit(const engine::SceneObject& element) {
    const engine::Ref<engine::RayHighlight> lit = element.GetComponent<engine::RayHighlight>();
    return lit && lit->Lit();
}

bool Shown(DrawnWorld& drawn, const char* name) {
    const engine::Ref<engine::SceneObject> found = drawn.Scene().Find(name);
    return found && found->ActiveInHierarchy();
}

TEST(HeadsetMenuWindowTest, FromTheLobbyThroughTheExercisesMenuAndOptionsToTheExitPortal) {
    DrawnWorld drawn("LobbyScene", BuildList(Build::Headset));
    HeadsetTrainee trainee(drawn);
    trainee.Frames(3);
    ASSERT_EQ(drawn.Scene().Name(), "LobbyScene");

    // The hand's ray on a button: drawn from the hand to the button, which is lit; on the wall, neither.
    engine::SceneObject& single = drawn.Scene().Find("BotonUnJugador").Get();
    ASSERT_TRUE(trainee.LookAt(single.Position() + engine::Vec3(1.5f, 0.0f, 0.0f)));
    trainee.Frame();
    EXPECT_FALSE(AnyRayShown(drawn));
    ASSERT_TRUE(trainee.PointAt(single.Position()));
    const engine::Picture onButton = trainee.Frame();
    testing_support::Keep(onButton, "rayo-en-boton");
    const engine::SceneObject& ray = drawn.Scene().Find(trainee.ActiveHand().Name() + "Rayo").Get();
    ASSERT_TRUE(ray.ActiveInHierarchy());
    EXPECT_TRUE(Lit(single));
    EXPECT_FALSE(Lit(drawn.Scene().Find("BotonDosJugadores").Get()));
    // Halfway along it, the screen shows the ray's colour.
    const engine::Camera& eye = *engine::Camera::Main(drawn.Scene());
    const engine::Vec3 middle = eye.WorldToScreenPoint(
        ray.Position(), {static_cast<float>(onButton.width), static_cast<float>(onButton.height)});
    bool blue = false;  // within a pixel of it: the line is two or three pixels wide
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const engine::Color seen = onButton.At(static_cast<int>(middle.x) + dx,
                                                   onButton.height - 1 - static_cast<int>(middle.y) + dy);
            blue = blue || seen.b > seen.r + 0.3f;
        }
    }
    EXPECT_TRUE(blue);
    ASSERT_TRUE(trainee.LookAt(single.Position() + engine::Vec3(1.5f, 0.0f, 0.0f)));
    trainee.Frame();
    EXPECT_FALSE(AnyRayShown(drawn));
    EXPECT_FALSE(Lit(single));

    ASSERT_TRUE(trainee.PointAt(single.Position()));
    testing_support::PushKey(SDL_SCANCODE_F, true);
    trainee.Frames(2);
    EXPECT_EQ(drawn.Scene().Name(), "LobbyScene") << "a button clicks when the trigger is let go";
    testing_support::PushKey(SDL_SCANCODE_F, false);
    trainee.Frames(3);
    ASSERT_EQ(drawn.Scene().Name(), "OfflineScene");

    // The exercise starts on its main menu, seen and pressed through the menu's own rig.
    EXPECT_TRUE(Shown(drawn, "MenuPrincipal"));
    EXPECT_FALSE(Shown(drawn, "Jugador"));
    EXPECT_EQ(trainee.Eye().Name(), "Menu Camera");
    ASSERT_TRUE(trainee.PressButton(drawn.Scene().Find("BotonOpciones")->Position()));
    ASSERT_TRUE(Shown(drawn, "MenuOpciones"));
    EXPECT_FALSE(Shown(drawn, "MenuPrincipal"));
    const auto label = [&] {
        return drawn.Scene().Find("Porcentaje")->GetComponent<engine::TextLabel>()->text;
    };
    EXPECT_EQ(label(), "100%");

    // The trigger pressed with the ray on the middle of the volume slider's bar, the ray moved along it to
    // a quarter of its length; then the handle taken above the bar and moved to three quarters.
    engine::SceneObject& volume = drawn.Scene().Find("Volumen").Get();
    const engine::Slider& slider = *volume.GetComponent<engine::Slider>();
    ASSERT_TRUE(trainee.PointAt(volume.TransformPoint({0.0f, 0.0f, -0.5f})));
    EXPECT_TRUE(Lit(volume));
    testing_support::PushKey(SDL_SCANCODE_F, true);
    trainee.Frame();
    EXPECT_NEAR(slider.value, -40.0f, 1.5f);
    ASSERT_TRUE(trainee.PointAt(volume.TransformPoint({-0.25f, 0.0f, -0.5f})));
    testing_support::PushKey(SDL_SCANCODE_F, false);
    trainee.Frame();
    EXPECT_NEAR(slider.value, -60.0f, 1.5f);
    engine::SceneObject& handle = drawn.Scene().Find("TiradorVolumen").Get();
    ASSERT_TRUE(trainee.PointAt(handle.TransformPoint({0.0f, 0.4f, -0.5f})));
    testing_support::PushKey(SDL_SCANCODE_F, true);
    trainee.Frame();
    ASSERT_TRUE(trainee.PointAt(volume.TransformPoint({0.25f, 0.0f, -0.5f})));
    testing_support::PushKey(SDL_SCANCODE_F, false);
    trainee.Frame();
    const float value = slider.value;
    EXPECT_NEAR(value, -20.0f, 1.5f);
    EXPECT_EQ(label(), std::to_string(static_cast<int>((value + 80.0f) / 80.0f * 100.0f)) + "%");
    EXPECT_EQ(drawn.Engine().GetServices().Get<engine::AudioMixer>().GetFloat("MasterVolume"), value);
    testing_support::Keep(trainee.Frame(), "menu-opciones");

    // Back to the exercise: the trainee's own rig, its camera drawing the screen.
    ASSERT_TRUE(trainee.PressButton(drawn.Scene().Find("BotonVolver")->Position()));
    EXPECT_FALSE(Shown(drawn, "MenuOpciones"));
    EXPECT_FALSE(Shown(drawn, "RigMenu"));
    ASSERT_TRUE(Shown(drawn, "Jugador"));
    EXPECT_EQ(trainee.Eye().Name(), "CamaraPrincipal");
    EXPECT_EQ(trainee.ActiveHand().Name(), "ManoDerecha");
    EXPECT_TRUE(trainee.Devices().On());

    // The trainee walks to the way out by the entrance, stops in front of it, looking at it, and walks on
    // (W) through it.
    const engine::Vec3 portal =
        drawn.Scene().Find("PortalSalida")->Position() + engine::Vec3(0.0f, 1.6f, 0.0f);
    ASSERT_TRUE(trainee.StandBefore(portal, -1.2f))
        << "the eyes stop at " << trainee.Eye().Position().x << " " << trainee.Eye().Position().z;
    trainee.Frames(3);
    EXPECT_EQ(drawn.Scene().Name(), "OfflineScene") << "the portal opens only when walked into";
    trainee.Key(SDL_SCANCODE_W, true);
    EXPECT_TRUE(trainee.WaitUntil([&] { return drawn.Scene().Name() == "LobbyScene"; }, 4.0f))
        << "the eyes stop at " << trainee.Eye().Position().x << " " << trainee.Eye().Position().z;
    trainee.Key(SDL_SCANCODE_W, false);
    trainee.Frames(3);
    EXPECT_EQ(drawn.Scene().Name(), "LobbyScene");
    EXPECT_EQ(drawn.Engine().GetLog().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
