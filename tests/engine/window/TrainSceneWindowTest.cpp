// The desktop train scene in the window, played with window events alone: walk into the stop with W,
// ride, Escape pauses (the canvas over the view, a free pointer, the train standing) and Escape resumes;
// the pause canvas's buttons clicked with the mouse through the free pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "WindowFixture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceScale.h"
#include "scenes/BuildList.h"
#include "src/train/EscenaTrenGameManagerWindows.h"
#include "src/train/PlayerWindows.h"
#include "src/train/WaypointMoverWindows.h"
#include "src/train/WaypointsWindows.h"

namespace maniobra {
namespace {

using engine::Picture;
using engine::SceneObject;
using engine::Vec3;
using testing_support::DrawnWorld;
using testing_support::MovePointerTo;
using testing_support::PushButton;
using testing_support::PushKey;

float MeanBrightness(const Picture& p) {
    double sum = 0.0;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        sum += p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2];
    return static_cast<float>(sum / (3.0 * static_cast<double>(p.rgba.size() / 4)));
}

void Press(DrawnWorld& drawn, SDL_Scancode key) {
    PushKey(key, true);
    drawn.Frame();
    PushKey(key, false);
    drawn.Frame();
}

// Moves the pointer onto the centre of the on-screen button named `name` and clicks it with the left button.
void ClickButton(DrawnWorld& drawn, const char* name) {
    const engine::Ref<SceneObject> object = drawn.Scene().Find(name);
    ASSERT_TRUE(object) << name;
    const engine::Vec2 screen = drawn.Engine().GetInput().ScreenSize();
    const engine::ScreenRect rect = object->GetComponent<engine::Button>()->RectOnScreen(
        screen, engine::InterfaceScale::Of(drawn.Scene(), screen));
    MovePointerTo(drawn, static_cast<int>((rect.min.x + rect.max.x) * 0.5f),
                  static_cast<int>(screen.y - (rect.min.y + rect.max.y) * 0.5f));
    PushButton(SDL_BUTTON_LEFT, true);
    drawn.Frame();
    PushButton(SDL_BUTTON_LEFT, false);
    drawn.Frame();
}

TEST(TrainSceneWindowTest, WalkIntoTheStopRideAndPauseWithTheKeyboard) {
    DrawnWorld drawn("EscenaTrenWindows", BuildList(Build::Desktop));
    engine::Engine& engine = drawn.Engine();
    PlayerWindows& rider = drawn.Scene().FindComponent<PlayerWindows>().Get();
    SceneObject& canvas = drawn.Scene().FindComponent<EscenaTrenGameManagerWindows>()->canvasPausa.Get();
    SceneObject& train = rider.tren.Get();
    drawn.Frame();
    EXPECT_TRUE(engine.GetInput().CursorLocked());
    EXPECT_FALSE(engine.GetInput().CursorVisible());
    EXPECT_FALSE(canvas.ActiveSelf());

    PushKey(SDL_SCANCODE_W, true);
    for (int i = 0; i < 120 && !rider.playerDentro; ++i)
        drawn.Frame();
    PushKey(SDL_SCANCODE_W, false);
    ASSERT_TRUE(rider.playerDentro);
    EXPECT_TRUE(engine.GetLog().Contains("hi"));
    const Vec3 start = train.Position();
    for (int i = 0; i < 60; ++i)
        drawn.Frame();
    EXPECT_GT(glm::distance(train.Position(), start), 10.0f);
    EXPECT_EQ(rider.Object().Parent(), &train);

    const float running = MeanBrightness(drawn.Frame());
    Press(drawn, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(engine.GetTimeScale(), 0.0f);
    EXPECT_TRUE(engine.GetInput().CursorVisible());
    EXPECT_FALSE(engine.GetInput().CursorLocked());
    EXPECT_TRUE(canvas.ActiveSelf());
    const Vec3 paused = train.Position();
    Picture shown;
    for (int i = 0; i < 30; ++i)
        shown = drawn.Frame();
    EXPECT_EQ(train.Position(), paused);
    // The canvas dims the view.
    EXPECT_LT(MeanBrightness(shown), running * 0.7f);

    Press(drawn, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(engine.GetTimeScale(), 1.0f);
    EXPECT_FALSE(canvas.ActiveSelf());
    for (int i = 0; i < 10; ++i)
        drawn.Frame();
    EXPECT_NE(train.Position(), paused);
    EXPECT_EQ(engine.GetLog().ErrorCount(), 0u);
}

// On the descent into the valley, the trainee turned toward the carriage's side sees the valley through the
// windows: the panes are see-through, and what is seen through them is the outside, not the carriage.
TEST(TrainSceneWindowTest, TheValleyIsSeenThroughTheWindowsOnTheDescent) {
    DrawnWorld drawn("EscenaTrenWindows", BuildList(Build::Desktop));
    PlayerWindows& rider = drawn.Scene().FindComponent<PlayerWindows>().Get();
    SceneObject& train = rider.tren.Get();
    drawn.Frame();
    PushKey(SDL_SCANCODE_W, true);
    for (int i = 0; i < 120 && !rider.playerDentro; ++i)
        drawn.Frame();
    PushKey(SDL_SCANCODE_W, false);
    ASSERT_TRUE(rider.playerDentro);
    // Looking out of the left-hand windows ahead (60 degrees to the left at 0.1 degree a pixel).
    testing_support::PushMotion(-600, 0);
    drawn.Frame();
    // Halfway down, the carriage still tilted forward.
    for (int i = 0; i < 3000 && !(train.Position().y < -5.0f && train.Forward().y < -0.1f); ++i)
        drawn.Frame();
    ASSERT_LT(train.Position().y, -5.0f);
    const Picture descent = drawn.Frame();
    testing_support::Keep(descent, "tren-bajada");
    // The valley's green shows through the panes: nothing inside the carriage is green.
    int green = 0;
    for (int y = 0; y < descent.height; ++y) {
        for (int x = 0; x < descent.width; ++x) {
            const engine::Color c = descent.At(x, y);
            green += c.g > c.r + 0.1f && c.g > c.b + 0.1f;
        }
    }
    EXPECT_GT(green, descent.width * descent.height / 50);
    // For the playthrough's pictures, the same view at 1280x720 too.
    if (const char* folder = std::getenv("MANIOBRA_PLAYTHROUGH_SHOTS"); folder && *folder) {
        SDL_Window* window = testing_support::SharedWindow().Handle();
        SDL_SetWindowSize(window, 1280, 720);
        drawn.Frame();
        testing_support::Keep(drawn.Frame(), "tren-bajada-1280x720");
        SDL_SetWindowSize(window, testing_support::kWindowWidth, testing_support::kWindowHeight);
        drawn.Frame();
    }
    EXPECT_EQ(drawn.Engine().GetLog().ErrorCount(), 0u);
}

// Mid-ride, Escape pauses and "Volver" clicked with the mouse resets the ride and resumes; "Reanudar"
// resumes the look but leaves the flag set, so the next Escape only clears it and the one after pauses.
TEST(TrainSceneWindowTest, PauseCanvasButtonsTakeMouseClicks) {
    DrawnWorld drawn("EscenaTrenWindows", BuildList(Build::Desktop));
    engine::Engine& engine = drawn.Engine();
    engine::Input& input = engine.GetInput();
    auto& game = drawn.Scene().FindComponent<EscenaTrenGameManagerWindows>().Get();
    PlayerWindows& rider = game.player.Get();
    WaypointMoverWindows& mover = game.WaypointMover.Get();
    SceneObject& train = game.tren.Get();
    SceneObject& canvas = game.canvasPausa.Get();
    drawn.Frame();
    const Vec3 trainStart = train.Position();
    const engine::Quat trainTurn = train.Rotation();
    const Vec3 platform = game.spawn->Position();
    const SceneObject* first = mover.waypoints->GetNextWayPoint({}).TryGet();
    const SceneObject* second =
        mover.waypoints->GetNextWayPoint(mover.waypoints->GetNextWayPoint({})).TryGet();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);

    PushKey(SDL_SCANCODE_W, true);
    for (int i = 0; i < 120 && !rider.playerDentro; ++i)
        drawn.Frame();
    PushKey(SDL_SCANCODE_W, false);
    ASSERT_TRUE(rider.playerDentro);
    // Ride past the second waypoint.
    for (int i = 0; i < 900 && mover.currentWaypoint.TryGet() == second; ++i)
        drawn.Frame();
    ASSERT_TRUE(rider.playerDentro);
    ASSERT_NE(mover.currentWaypoint.TryGet(), first);
    ASSERT_NE(mover.currentWaypoint.TryGet(), second);
    EXPECT_GT(glm::distance(train.Position(), trainStart), 10.0f);
    EXPECT_FALSE(game.colliderTren->ActiveSelf());

    Press(drawn, SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(game.juegoPausado);
    ASSERT_TRUE(canvas.ActiveSelf());
    ASSERT_FALSE(input.CursorLocked());
    const Vec3 paused = train.Position();
    // A click off the buttons, on the dimmed view, does nothing.
    MovePointerTo(drawn, 20, 20);
    PushButton(SDL_BUTTON_LEFT, true);
    drawn.Frame();
    PushButton(SDL_BUTTON_LEFT, false);
    drawn.Frame();
    EXPECT_TRUE(game.juegoPausado);
    EXPECT_TRUE(canvas.ActiveSelf());
    EXPECT_EQ(train.Position(), paused);

    ClickButton(drawn, "BotonVolver");
    // The ride reset: the train at its start pose, the rider on the platform off the train and free to
    // walk, the route from its first waypoint at the first leg's speed, the collider back.
    EXPECT_LT(glm::distance(train.Position(), trainStart), 1e-3f);
    EXPECT_GT(std::abs(glm::dot(train.Rotation(), trainTurn)), 0.9999f);
    EXPECT_EQ(rider.Object().Parent(), nullptr);
    EXPECT_LT(glm::distance(rider.Object().Position(), platform), 1e-3f);
    EXPECT_FALSE(rider.playerDentro);
    EXPECT_TRUE(rider.poderMoverse);
    EXPECT_EQ(mover.currentWaypoint.TryGet(), first);
    EXPECT_EQ(mover.moveSpeed, 22.5f);
    EXPECT_TRUE(game.colliderTren->ActiveSelf());
    // Resumed.
    EXPECT_FALSE(game.juegoPausado);
    EXPECT_FALSE(canvas.ActiveSelf());
    EXPECT_EQ(engine.GetTimeScale(), 1.0f);
    EXPECT_TRUE(input.CursorLocked());
    EXPECT_FALSE(input.CursorVisible());
    // Not aboard, the train stands.
    for (int i = 0; i < 30; ++i)
        drawn.Frame();
    EXPECT_LT(glm::distance(train.Position(), trainStart), 1e-3f);
    EXPECT_LT(glm::distance(rider.Object().Position(), platform), 0.05f);

    // The next Escape pauses; "Reanudar" resumes with the flag left set.
    Press(drawn, SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(game.juegoPausado);
    ASSERT_EQ(engine.GetTimeScale(), 0.0f);
    ClickButton(drawn, "BotonReanudar");
    EXPECT_FALSE(canvas.ActiveSelf());
    EXPECT_EQ(engine.GetTimeScale(), 1.0f);
    EXPECT_TRUE(input.CursorLocked());
    EXPECT_FALSE(input.CursorVisible());
    EXPECT_TRUE(game.juegoPausado);
    Press(drawn, SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(game.juegoPausado);
    EXPECT_EQ(engine.GetTimeScale(), 1.0f);
    EXPECT_FALSE(canvas.ActiveSelf());
    Press(drawn, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(game.juegoPausado);
    EXPECT_EQ(engine.GetTimeScale(), 0.0f);
    EXPECT_TRUE(canvas.ActiveSelf());
    EXPECT_EQ(engine.GetLog().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
