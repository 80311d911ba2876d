// The cost of drawing: one frame of a scene drawn offscreen in a window (engine frame, 3D view,
// interface, read back by the driver's swap) beside the same scene's engine frame alone.
// Run: make bench
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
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
    for (auto _ : state)
        loop.Frame(kStep);
}
BENCHMARK(BM_DrawnFrame)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMillisecond);

}  // namespace
