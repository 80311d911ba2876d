// How the physics cost grows with the number of contact volumes: N volumes on a grid (triggers and solids
// without a body, alternately), 8 of them triggers that move through each other near the origin; in the
// half-moving frame half of the grid bobs up and down as well.
// Run: make bench (or maniobra_bench --benchmark_filter=Physics)
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereVolume.h"
#include "engine/scene/Scene.h"
#include "engine/xr/BuiltInSystems.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMoving = 8;

// Swings its object back and forth along x, so the movers cross each other every few frames.
class Swing : public engine::Component {
public:
    float phase = 0.0f;
    void OnFrame() override {
        time += kStep;
        Object().SetPosition({2.0f * std::sin(time * 3.0f + phase), 0.0f, 0.25f * phase});
    }

private:
    float time = 0.0f;
};

// Bobs its object up and down in its own cell of the grid, never reaching a neighbour.
class Bob : public engine::Component {
public:
    engine::Vec3 home{0.0f};
    float phase = 0.0f;
    void OnFrame() override {
        time += kStep;
        Object().SetPosition(home + engine::Vec3(0.0f, 0.5f * std::sin(time * 6.0f + phase), 0.0f));
    }

private:
    float time = 0.0f;
};

// `bobbing`: every other pair of grid volumes (half of the triggers, half of the solids) bobs.
void BuildVolumes(engine::Scene& scene, int count, bool bobbing = false) {
    const int still = count - kMoving;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(still))));
    for (int i = 0; i < still; ++i) {
        engine::SceneObject& o = scene.CreateObject("Still" + std::to_string(i));
        // Two units apart, well away from the movers.
        o.SetPosition(
            {2.0f * static_cast<float>(i % side) + 10.0f, 0.0f, 2.0f * static_cast<float>(i / side)});
        if (i % 2 == 0) {
            o.AddComponent<engine::SphereVolume>(0.5f).isTrigger = true;
        } else {
            o.AddComponent<engine::BoxVolume>(engine::Vec3(1.0f));
        }
        if (bobbing && i % 4 < 2) {
            auto& bob = o.AddComponent<Bob>();
            bob.home = o.Position();
            bob.phase = 0.37f * static_cast<float>(i);
        }
    }
    for (int i = 0; i < kMoving; ++i) {
        engine::SceneObject& o = scene.CreateObject("Moving" + std::to_string(i));
        o.AddComponent<engine::SphereVolume>(0.5f).isTrigger = true;
        o.AddComponent<Swing>().phase = static_cast<float>(i);
    }
}

// The frames after a load, while the broadphase still sorts the new volumes into its resting tree, are the
// first-frame benchmark's business: the others start after them.
void Settle(engine::Engine& engine) {
    for (int i = 0; i < 4; ++i)
        engine.RunFrame(kStep);
}

void PerVolume(benchmark::State& state) {
    state.counters["per_volume"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The first frame after a load: the volumes join the world.
void BM_PhysicsFirstFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        engine::AddBuiltInSystems(*engine);
        engine->LoadSceneNow("Volumes", [count](engine::Scene& s) { BuildVolumes(s, count); });
        state.ResumeTiming();
        engine->RunFrame(kStep);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    PerVolume(state);
}
// The small loads are timed many times: a first frame of a few hundred microseconds, timed three times,
// says more about the machine's moment than about the frame.
BENCHMARK(BM_PhysicsFirstFrame)->Arg(100)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsFirstFrame)->Arg(1000)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsFirstFrame)->Arg(10000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsFirstFrame)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// A frame in which the 8 movers move and everything else stands still.
void BM_PhysicsTriggerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::AddBuiltInSystems(engine);
    engine.LoadSceneNow("Volumes", [count](engine::Scene& s) { BuildVolumes(s, count); });
    Settle(engine);
    for (auto _ : state)
        engine.RunFrame(kStep);
    PerVolume(state);
}
BENCHMARK(BM_PhysicsTriggerFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// A frame in which half of the volumes move (and the 8 movers cross each other).
void BM_PhysicsHalfMovingFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::AddBuiltInSystems(engine);
    engine.LoadSceneNow("Volumes", [count](engine::Scene& s) { BuildVolumes(s, count, true); });
    Settle(engine);
    for (auto _ : state)
        engine.RunFrame(kStep);
    PerVolume(state);
}
BENCHMARK(BM_PhysicsHalfMovingFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// The physics step alone in the same scene, the movers moved by hand: what the world costs without the
// engine's own passes over every component.
void BM_PhysicsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::AddBuiltInSystems(engine);
    engine.LoadSceneNow("Volumes", [count](engine::Scene& s) { BuildVolumes(s, count); });
    Settle(engine);
    std::vector<engine::SceneObject*> movers;
    for (int i = 0; i < kMoving; ++i)
        movers.push_back(&*engine.ActiveScene().Find("Moving" + std::to_string(i)));
    std::vector<engine::ContactEvent> events;
    float time = 0.0f;
    for (auto _ : state) {
        time += kStep;
        for (int i = 0; i < kMoving; ++i) {
            const float phase = static_cast<float>(i);
            movers[static_cast<std::size_t>(i)]->SetPosition(
                {2.0f * std::sin(time * 3.0f + phase), 0.0f, 0.25f * phase});
        }
        events.clear();
        Physics(engine).Step(kStep, events);
    }
    PerVolume(state);
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A pointer ray into the grid, with nothing moved since the last ray (arg 1 = 0) or after one object moved
// (arg 1 = 1).
void BM_PhysicsRay(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool move = state.range(1) != 0;
    engine::Engine engine;
    engine::AddBuiltInSystems(engine);
    engine.LoadSceneNow("Volumes", [count](engine::Scene& s) { BuildVolumes(s, count); });
    Settle(engine);
    engine::SceneObject& mover = *engine.ActiveScene().Find("Moving0");
    float x = 0.0f;
    for (auto _ : state) {
        if (move) {
            x = x > 1.0f ? 0.0f : x + 0.01f;
            mover.SetPosition({x, 0.0f, 0.0f});
        }
        benchmark::DoNotOptimize(Physics(engine).Raycast({10.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f));
    }
}
BENCHMARK(BM_PhysicsRay)
    ->ArgsProduct({{100, 1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"volumes", "moved"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
