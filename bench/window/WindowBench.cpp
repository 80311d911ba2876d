// The cost of drawing: one frame of a scene drawn offscreen in a window (engine frame, 3D view,
// interface, swap, and the wait until the renderer has finished it) beside the same scene's engine frame
// alone; and one engine
// frame of the head-mounted scene with the keyboard-and-mouse stand-in feeding its rig beside the same
// frame fed by nothing.
// Run: make bench
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <GL/gl.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/window/DeviceStandIn.h"
#include "engine/window/Window.h"
#include "engine/window/WindowLoop.h"
#include "scenes/BuildList.h"
#include "src/menus/MenuManager.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void BM_LogicFrame(benchmark::State& state) {
    engine::Engine engine(maniobra::BuildList(maniobra::Build::Desktop));
    engine.LoadSceneNow("DesktopScene");
    engine.ActiveScene().FindComponent<maniobra::MenuManager>()->Play();  // the exercise behind the menu
    engine.RunFrame(kStep);
    for (auto _ : state)
        engine.RunFrame(kStep);
}
BENCHMARK(BM_LogicFrame)->Unit(benchmark::kMillisecond);

void BM_DrawnFrame(benchmark::State& state) {
    engine::Engine engine(maniobra::BuildList(maniobra::Build::Desktop));
    engine.LoadSceneNow("DesktopScene");
    engine.ActiveScene().FindComponent<maniobra::MenuManager>()->Play();  // the exercise behind the menu
    engine::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    engine::Window window(options);
    engine::WindowLoop loop(engine, window);
    loop.Frame(kStep);
    glFinish();
    // Each frame finished before the next: the software renderer queues a frame's work and does it
    // after the call returns, so timing the calls alone counts frames it has not drawn yet. Timed on the
    // wall clock; the CPU column is the whole process's (the renderer's threads too).
    for (auto _ : state) {
        loop.Frame(kStep);
        glFinish();
    }
}
BENCHMARK(BM_DrawnFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_HeadMountedFrame(benchmark::State& state) {
    engine::Engine engine(maniobra::BuildList(maniobra::Build::Headset));
    engine.LoadSceneNow("OfflineScene");
    engine.ActiveScene().Find("BotonJugar")->GetComponent<engine::Button>()->Click();  // past its menu
    engine.RunFrame(kStep);
    for (auto _ : state)
        engine.RunFrame(kStep);
}
BENCHMARK(BM_HeadMountedFrame)->Unit(benchmark::kMillisecond);

void Key(engine::DeviceStandIn& standIn, SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = key;
    standIn.Handle(event);
}

// The trainee walks to and fro (a second each way) while sweeping the right hand across the view.
void BM_HeadMountedFrameWithStandIn(benchmark::State& state) {
    engine::Engine engine(maniobra::BuildList(maniobra::Build::Headset));
    engine.LoadSceneNow("OfflineScene");
    engine.ActiveScene().Find("BotonJugar")->GetComponent<engine::Button>()->Click();  // past its menu
    engine::DeviceStandIn standIn;
    engine.GetInput().PressMouseButton(engine::MouseButton::Right);
    standIn.EndFrame(engine);
    SDL_Event event{};
    engine.RunFrame(kStep);
    int frame = 0;
    for (auto _ : state) {
        const bool ahead = (frame / 60) % 2 == 0;
        if (frame % 60 == 0) {
            Key(standIn, ahead ? SDL_SCANCODE_S : SDL_SCANCODE_W, false);
            Key(standIn, ahead ? SDL_SCANCODE_W : SDL_SCANCODE_S, true);
        }
        event = {};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = (frame++ / 30) % 2 == 0 ? 8 : -8;
        standIn.Handle(event);
        standIn.EndFrame(engine);
        engine.RunFrame(kStep);
    }
}
BENCHMARK(BM_HeadMountedFrameWithStandIn)->Unit(benchmark::kMillisecond);

}  // namespace
