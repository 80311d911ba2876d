#pragma once
// Test context: an engine with one scene built in code, stepped at a fixed time step.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/xr/BuiltInSystems.h"

namespace testing_support {

class TestWorld {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit TestWorld(
        const std::function<void(engine::Scene&)>& build = [](engine::Scene&) {}, engine::SceneList list = {})
        : engine(std::move(list)) {
        engine::AddBuiltInSystems(engine);
        engine.LoadSceneNow("TestScene", build);
    }

    engine::Scene& Scene() { return engine.ActiveScene(); }
    engine::Log& Log() { return engine.GetLog(); }

    void Step(int frames = 1, float dt = kStep) {
        for (int i = 0; i < frames; ++i)
            loop.Frame(dt);
    }
    // Steps until `seconds` of real time have passed.
    void StepSeconds(float seconds, float dt = kStep) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        Step(frames, dt);
    }

    engine::Engine engine;
    // The program's own frame loop, with nothing around the engine frame.
    engine::FrameLoop loop{engine};
};

}  // namespace testing_support
