// The train scenes: a frame with 20 and with 200 passengers (the cost per agent), and the navigation
// mesh's build at scene load.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Scene.h"
#include "engine/xr/BuiltInSystems.h"
#include "scenes/EscenaTrenVR.h"
#include "scenes/EscenaTrenWindows.h"

namespace {

template <void (*Build)(engine::Scene&, int)>
void RunTrainFrames(benchmark::State& state, float frameSeconds) {
    engine::Engine engine;
    engine::AddBuiltInSystems(engine);
    const int passengers = static_cast<int>(state.range(0));
    engine.GetRandom().Seed(1);
    engine.LoadSceneNow("Tren", [passengers](engine::Scene& s) { Build(s, passengers); });
    // Past the start, with every passenger under way.
    for (int i = 0; i < 60; ++i)
        engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state)
        engine.RunFrame(frameSeconds);
    state.counters["agents"] = passengers;
}

template <void (*Build)(engine::Scene&, int)>
void BM_TrainSceneFrame(benchmark::State& state) {
    RunTrainFrames<Build>(state, 1.0f / 60.0f);
}
BENCHMARK_TEMPLATE(BM_TrainSceneFrame, maniobra::BuildEscenaTrenWindows)->Arg(20)->Arg(200);
BENCHMARK_TEMPLATE(BM_TrainSceneFrame, maniobra::BuildEscenaTrenVR)->Arg(20)->Arg(200);

// Frames of 0.1 s: the crowd takes one of its steps in each, so this is the dearest of the 60 Hz frames.
template <void (*Build)(engine::Scene&, int)>
void BM_TrainSceneCrowdStepFrame(benchmark::State& state) {
    RunTrainFrames<Build>(state, 0.1f);
}
BENCHMARK_TEMPLATE(BM_TrainSceneCrowdStepFrame, maniobra::BuildEscenaTrenWindows)->Arg(20)->Arg(200);
BENCHMARK_TEMPLATE(BM_TrainSceneCrowdStepFrame, maniobra::BuildEscenaTrenVR)->Arg(20)->Arg(200);

// Loading the desktop train scene: building its objects and its navigation mesh; the mesh's share is
// reported as a counter.
void BM_TrainSceneLoad(benchmark::State& state) {
    engine::Engine engine;
    engine::AddBuiltInSystems(engine);
    double meshSeconds = 0.0;
    for (auto _ : state) {
        engine.LoadSceneNow("Tren", [](engine::Scene& s) { maniobra::BuildEscenaTrenWindows(s, 20); });
        meshSeconds += Navigation(engine).BuildSeconds();
    }
    state.counters["mesh_ms"] = benchmark::Counter(meshSeconds * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TrainSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
