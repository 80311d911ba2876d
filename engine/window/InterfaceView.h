#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"

#include "engine/math/Color.h"

struct ImFont;
struct ImVec2;

namespace engine {

class Button;
class Component;
class Input;
class Scene;
class TextLabel;
class UiElement;

// The scene's interface drawn with the interface toolkit over the 3D view, in component creation order
// (later on top): every active, enabled text label at its anchor, image as its rectangle in its colour,
// slider as the filled part of its rectangle in its fill image's colour, button on the screen as its
// rectangle with its label (buttons in the scene are their objects' looks; a label with a world anchor
// sits over its object as the main camera sees it), sizes and font sizes scaled by the scene's
// InterfaceScale; texts with a dark outline; a crosshair at the screen
// centre while the cursor is locked, the pointer's arrow while it is free and visible. Also answers whether
// the pointer is over an element that blocks the pointer (images and sliders with blocksPointer; never text
// labels). Needs the Window's toolkit context.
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

    // Where an element was drawn in the last Draw, in pixels from the top-left (a label: its text).
    struct Placed {
        const Component* element;
        Vec2 min;
        Vec2 max;
    };
    const std::vector<Placed>& Drawn() const { return drawn; }

private:
    // At its anchor, or centred at `centre` (pixels from the top-left) when given.
    void DrawLabel(const TextLabel& label, const ImVec2& screen, int index, float scale,
                   const ImVec2* centre = nullptr);
    // A button on the screen: its rectangle (lighter under the pointer) and its label centred in it.
    void DrawButton(const Button& button, const ImVec2& screen, int index, float scale, const Input& input);
    // The element's rectangle, its left `filled` fraction in `color`.
    void DrawRect(const UiElement& element, const ImVec2& screen, int index, float scale, const Color& color,
                  float filled);

    ImFont* font = nullptr;
    bool pointerOver = false;
    std::vector<Placed> drawn;
};

}  // namespace engine
