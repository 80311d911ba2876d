/*
 * Surrounds each engine frame with the window's work: the loop is given this object as its hook,
 * so that BeforeFrame feeds input in and AfterFrame draws the result. Frame and Run set the
 * capture pointer and flag that AfterFrame reads, then clear the pointer so that it does not
 * outlast the call.
 */
#include "engine/window/WindowLoop.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/window/GizmoView.h"
#include "engine/window/Window.h"

namespace engine {

// The window must exist first and outlive this object, since the view member needs a current GL
// context for its whole life.
WindowLoop::WindowLoop(Engine& engine, Window& window) : engine(engine), window(window), loop(engine, this) {}

bool WindowLoop::Frame(float realStep, Picture* target) {
    capture = target;
    captureAny = true;
    const bool running = loop.Frame(realStep);
    capture = nullptr;
    return running;
}

int WindowLoop::Run(FrameClock clock, std::optional<int> frames, Picture* lastFrame) {
    capture = lastFrame;
    captureAny = false;
    const int ran = loop.Run(clock, frames);
    capture = nullptr;
    return ran;
}

bool WindowLoop::BeforeFrame(float realStep) {
    engine::Input& state = engine.GetInput();
    input.BeginFrame();
    // A closed window runs no more frames.
    if (!window.PollEvents([&](const SDL_Event& event) {
            input.Handle(event, state);
            standIn.Handle(event);
        }))
        return false;
    standIn.EndFrame(engine);
    input.EndFrame(state, window.Handle(), realStep);
    interface.BeginFrame(input.PointerFromTopLeft());
    state.SetPointerOverInterface(interface.PointerOverInterface());
    return true;
}

void WindowLoop::AfterFrame(bool last) {
    const Scene* scene = engine.HasScene() ? &engine.ActiveScene() : nullptr;
    if (scene) view.Draw(*scene, window.Size());
    if (scene && engine.GetGizmos().enabled) GizmoView::Draw(engine.GetGizmos(), *scene);
    interface.Draw(scene, engine.GetInput());
    // Read before presenting, because the back buffer's contents are undefined after the swap.
    if (capture && (captureAny || last)) *capture = window.ReadPixels();
    window.Present();
}

}  // namespace engine
