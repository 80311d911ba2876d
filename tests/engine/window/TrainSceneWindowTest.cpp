// The desktop train scene in the window, played with window events alone: walk into the stop with W,
// ride, Escape pauses (the canvas over the view, a free pointer, the train standing) and Escape resumes.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/scene/Scene.h"
#include "scenes/BuildList.h"
#include "src/train/EscenaTrenGameManagerWindows.h"
#include "src/train/PlayerWindows.h"

namespace maniobra {
namespace {

using engine::Picture;
using engine::SceneObject;
using engine::Vec3;
using testing_support::DrawnWorld;
using testing_support::PushKey;

float MeanBrightness(const Picture& p) {
    double sum = 0.0;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) sum += p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2];
    return static_cast<float>(sum / (3.0 * static_cast<double>(p.rgba.size() / 4)));
}

void Press(DrawnWorld& drawn, SDL_Scancode key) {
    PushKey(key, true);
    drawn.Frame();
    PushKey(key, false);
    drawn.Frame();
}

TEST(TrainSceneWindowTest, WalkIntoTheStopRideAndPauseWithTheKeyboard) {
    DrawnWorld drawn("EscenaTrenWindows", BuildList());
    engine::Engine& engine = drawn.Engine();
    PlayerWindows& rider = drawn.Scene().FindComponent<PlayerWindows>().Get();
    SceneObject& canvas = drawn.Scene().FindComponent<EscenaTrenGameManagerWindows>()->canvasPausa.Get();
    SceneObject& train = rider.tren.Get();
    drawn.Frame();
    EXPECT_TRUE(engine.GetInput().CursorLocked());
    EXPECT_FALSE(engine.GetInput().CursorVisible());
    EXPECT_FALSE(canvas.ActiveSelf());

    PushKey(SDL_SCANCODE_W, true);
    for (int i = 0; i < 120 && !rider.playerDentro; ++i) drawn.Frame();
    PushKey(SDL_SCANCODE_W, false);
    ASSERT_TRUE(rider.playerDentro);
    EXPECT_TRUE(engine.GetLog().Contains("hi"));
    const Vec3 start = train.Position();
    for (int i = 0; i < 60; ++i) drawn.Frame();
    EXPECT_GT(glm::distance(train.Position(), start), 10.0f);
    EXPECT_EQ(rider.Object().Parent(), &train);

    const float running = MeanBrightness(drawn.Frame());
    Press(drawn, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(engine.TimeScale(), 0.0f);
    EXPECT_TRUE(engine.GetInput().CursorVisible());
    EXPECT_FALSE(engine.GetInput().CursorLocked());
    EXPECT_TRUE(canvas.ActiveSelf());
    const Vec3 paused = train.Position();
    Picture shown;
    for (int i = 0; i < 30; ++i) shown = drawn.Frame();
    EXPECT_EQ(train.Position(), paused);
    // The canvas dims the view.
    EXPECT_LT(MeanBrightness(shown), running * 0.7f);

    Press(drawn, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(engine.TimeScale(), 1.0f);
    EXPECT_FALSE(canvas.ActiveSelf());
    for (int i = 0; i < 10; ++i) drawn.Frame();
    EXPECT_NE(train.Position(), paused);
    EXPECT_EQ(engine.GetLog().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
