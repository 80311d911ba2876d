// Frame and lookup costs. Run: make bench
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "scenes/BuildList.h"

namespace {

void BuildObjects(engine::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& o = scene.CreateObject("Object" + std::to_string(i));
        o.SetTag("Tag" + std::to_string(i % 50));
    }
}

void BM_FindByName(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    engine.LoadSceneNow("Lookup", [count](engine::Scene& s) { BuildObjects(s, count); });
    const std::string name = "Object" + std::to_string(count - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.ActiveScene().Find(name));
}
BENCHMARK(BM_FindByName)->Arg(100)->Arg(10000);

void BM_FindWithTag(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    engine.LoadSceneNow("Lookup", [count](engine::Scene& s) { BuildObjects(s, count); });
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.ActiveScene().FindWithTag("Tag49"));
}
BENCHMARK(BM_FindWithTag)->Arg(100)->Arg(10000);

// One logic frame of a scene of its build list, after its first frame. A scene that starts on its main
// menu is measured with the exercise behind it running.
void BM_SceneFrame(benchmark::State& state, const char* scene) {
    engine::Engine engine(maniobra::BuildList(*maniobra::BuildOf(scene)));
    engine.LoadSceneNow(scene);
    // "Jugar", with every binding the scene gave it (a head-mounted menu's rig goes too).
    if (const auto play = engine.ActiveScene().Find("BotonJugar"))
        play->GetComponent<engine::Button>()->Click();
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state)
        engine.RunFrame(1.0f / 60.0f);
}
BENCHMARK_CAPTURE(BM_SceneFrame, OfflineScene, "OfflineScene");
BENCHMARK_CAPTURE(BM_SceneFrame, DesktopScene, "DesktopScene");
BENCHMARK_CAPTURE(BM_SceneFrame, LobbyScene, "LobbyScene");
BENCHMARK_CAPTURE(BM_SceneFrame, LobbyScenePostOnline, "LobbyScenePostOnline");

}  // namespace
