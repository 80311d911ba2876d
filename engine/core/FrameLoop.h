#pragma once
#include <optional>

namespace engine {

class Engine;

// What a frame loop runs around each engine frame: a window feeds the engine's input before it and
// draws after it. Without one, frames run bare (headless runs, tests).
class FrameHook {
public:
    virtual ~FrameHook() = default;
    // Before the engine frame of `realStep` seconds. False stops the loop without that frame (the
    // window was closed).
    virtual bool BeforeFrame(float realStep) = 0;
    // After the engine frame. `last`: the final frame of a counted run (a screenshot keeps it).
    virtual void AfterFrame(bool last) = 0;
};

// How a run takes each frame's real step: the fixed step, or the wall-clock time since the previous
// frame (the first frame counts as one fixed step, a stall as at most kLongestStep).
enum class FrameClock { Fixed, Wall };

// The one loop that runs frames, for the window, the screenshot, headless runs and the tests:
//
//   hook's BeforeFrame → Engine::RunFrame(realStep) → hook's AfterFrame
class FrameLoop {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    static constexpr float kLongestStep = 0.25f;

    explicit FrameLoop(Engine& engine, FrameHook* hook = nullptr) : engine(engine), hook(hook) {}

    // One frame. False once the hook stopped it or the engine asked to quit.
    bool Frame(float realStep = kFixedStep, bool last = false);
    // Frames until `frames` have run (without a count, until the hook or the engine stops). Returns the
    // number of engine frames that ran.
    int Run(FrameClock clock, std::optional<int> frames = std::nullopt);

    // On the wall clock, at most `framesPerSecond` frames a second: a frame that ends early waits until a
    // period after its own start (a swap that waited for the display has used the period already, so it
    // waits no more). 0, the default, runs as fast as frames go; the fixed clock never waits.
    void SetPace(double framesPerSecond) { pace = framesPerSecond; }
    double Pace() const { return pace; }

private:
    enum class Outcome { Stopped, Ran, Quit };
    Outcome Once(float realStep, bool last);

    Engine& engine;
    FrameHook* hook;
    double pace = 0.0;
};

}  // namespace engine
