#pragma once
#include <optional>

#include "engine/core/FrameLoop.h"
#include "engine/window/DeviceStandIn.h"
#include "engine/window/InterfaceView.h"
#include "engine/window/Picture.h"
#include "engine/window/SceneView.h"
#include "engine/window/WindowInput.h"

namespace engine {

class Engine;
class Window;

// The window's part of each frame of the engine's FrameLoop:
//
//   1. the window's events become the engine's input (WindowInput), and for a scene with a head-mounted
//      rig the tracked devices' poses and the controllers' actions (DeviceStandIn);
//   2. the interface toolkit's frame begins, answering whether the pointer is over the interface;
//   3. the engine frame (Engine::RunFrame) over `realStep` seconds;
//   4. the 3D view (SceneView), the gizmo list when it is on (GizmoView), then the interface
//      (InterfaceView), then the frame is shown.
class WindowLoop : public FrameHook {
public:
    WindowLoop(Engine& engine, Window& window);

    // One frame. False once the window was closed or the engine asked to quit. With `capture`, the
    // drawn frame is copied into it before it is shown.
    bool Frame(float realStep, Picture* capture = nullptr);
    // Frames by `clock` until `frames` have run or the window or the engine stops; with `lastFrame`,
    // the final counted frame is copied into it. Returns the number of frames run.
    int Run(FrameClock clock, std::optional<int> frames = std::nullopt, Picture* lastFrame = nullptr);
    // At most this many frames a second on the wall clock (0: as fast as they go); see FrameLoop::SetPace.
    void SetPace(double framesPerSecond) { loop.SetPace(framesPerSecond); }

    const WindowInput& Input() const { return input; }
    const DeviceStandIn& StandIn() const { return standIn; }
    bool PointerOverInterface() const { return interface.PointerOverInterface(); }
    const InterfaceView& Interface() const { return interface; }

    bool BeforeFrame(float realStep) override;
    void AfterFrame(bool last) override;

private:
    Engine& engine;
    Window& window;
    FrameLoop loop;
    WindowInput input;
    DeviceStandIn standIn;
    SceneView view;
    InterfaceView interface;
    Picture* capture = nullptr;
    bool captureAny = false;  // every frame (Frame) or only the last (Run)
};

}  // namespace engine
