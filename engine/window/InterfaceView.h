#pragma once
#include <string>

#include "engine/math/Math.h"

struct ImFont;

namespace engine {

class Input;
class Scene;

// The scene's interface drawn with the interface toolkit over the 3D view: every active, enabled text
// label at its anchor, and a crosshair at the screen centre while the pointer is locked. Also answers
// whether the pointer is over an interface element. Needs the Window's toolkit context.
//
// Per frame: BeginFrame(pointer) before the engine frame, so that PointerOverInterface() is known to
// the frame's components; Draw(scene, input) after the 3D view.
class InterfaceView {
public:
    InterfaceView();

    // `pointer` in pixels from the top-left of the window; negative when the pointer is unknown.
    void BeginFrame(const Vec2& pointer);
    // True when the pointer is over an element drawn in the previous frame.
    bool PointerOverInterface() const { return pointerOver; }
    // `scene` may be null (nothing loaded): the frame still closes.
    void Draw(const Scene* scene, const Input& input);

    // Text without its rich-text tags (<b>, <i>, <color=...>, <size=...>, ...).
    static std::string PlainText(const std::string& richText);

private:
    ImFont* font = nullptr;
    bool pointerOver = false;
};

}  // namespace engine
