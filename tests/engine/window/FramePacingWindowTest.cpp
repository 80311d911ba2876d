// The window's frames on the wall clock, paced: the offscreen driver's swap never waits for a display,
// so without the pace the loop would draw as fast as the machine goes.
#include <gtest/gtest.h>

#include <chrono>

#include "WindowFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

using testing_support::DrawnWorld;

constexpr double kSeconds = 2.0;

// Ends the run once `kSeconds` of real time have gone by.
class QuitAfter : public Component {
public:
    void OnFrame() override {
        if (GetEngine().RealTime() >= kSeconds) GetEngine().Quit();
    }
};

void BuildLitRoom(Scene& s) {
    SceneObject& eye = s.CreateObject("Camara");
    eye.SetPosition({0.0f, 1.5f, -4.0f});
    eye.AddComponent<Camera>();
    SceneObject& box = s.CreateObject("Caja");
    box.SetPosition({0.0f, 1.0f, 2.0f});
    box.AddComponent<Renderer>(MeshShape::Box, Vec3(2.0f), MakeMaterial("gris", Color{0.6f, 0.6f, 0.6f, 1}));
    s.CreateObject("Lampara").AddComponent<Light>(LightKind::Point, Color::White(), 1.0f, 8.0f);
    s.CreateObject("Reloj").AddComponent<QuitAfter>();
}

TEST(FramePacingWindowTest, WallClockFramesKeepToThePace) {
    struct Case {
        double pace;
        // The least share of the pace that must be reached: a small frame takes far less than a slow
        // pace's period, so the pace, not the drawing, sets the rate there (a wait that overshoots by a
        // period would halve it). A busy machine may not reach 60 a second, so that pace has no floor.
        double least;
    };
    for (const Case& c : {Case{60.0, 0.0}, Case{25.0, 0.75}}) {
        SCOPED_TRACE(c.pace);
        DrawnWorld drawn(BuildLitRoom);
        drawn.loop.SetPace(c.pace);
        const auto start = std::chrono::steady_clock::now();
        const int frames = drawn.loop.Run(FrameClock::Wall);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double perSecond = frames / seconds;
        EXPECT_GE(seconds, kSeconds * 0.95);
        EXPECT_LE(perSecond, c.pace * 1.1);
        EXPECT_GE(perSecond, c.pace * c.least);
    }
}

TEST(FramePacingWindowTest, FixedClockFramesNeverWait) {
    // A screenshot's counted frames at the fixed step run as fast as they can, pace or not: paced at
    // 1 a second, 10 frames would take 9 s; drawn unpaced they take well under a second even on a busy
    // machine, so 4 s tells the two apart without timing the drawing.
    DrawnWorld drawn(BuildLitRoom);
    drawn.loop.SetPace(1.0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(drawn.loop.Run(FrameClock::Fixed, 10), 10);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4.0);
}

}  // namespace
}  // namespace engine
