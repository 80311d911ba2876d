#include "engine/window/WindowLoop.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/window/GizmoView.h"
#include "engine/window/Window.h"

namespace engine {

WindowLoop::WindowLoop(Engine& engine, Window& window) : engine(engine), window(window) {}

bool WindowLoop::Frame(float realStep, Picture* capture) {
    engine::Input& state = engine.GetInput();
    input.BeginFrame();
    const bool open = window.PollEvents([&](const SDL_Event& event) {
        input.Handle(event, state);
        standIn.Handle(event);
    });
    standIn.EndFrame(engine);
    input.EndFrame(state, window.Handle());
    interface.BeginFrame(input.PointerFromTopLeft());
    state.SetPointerOverInterface(interface.PointerOverInterface());

    engine.RunFrame(realStep);

    const Scene* scene = engine.HasScene() ? &engine.ActiveScene() : nullptr;
    if (scene) view.Draw(*scene, window.Size());
    if (scene && engine.GetGizmos().enabled) GizmoView::Draw(engine.GetGizmos(), *scene);
    interface.Draw(scene, state);
    if (capture) *capture = window.ReadPixels();
    window.Present();
    return open && !engine.QuitRequested();
}

}  // namespace engine
