#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A rectangle of the screen-space interface, in pixels from the bottom-left corner (as the pointer).
struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    bool Contains(const Vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

// The placement of an interface element with a rectangle (image, slider), plain data for the window:
// `anchor` is the point of the screen where the element sits, as fractions of the screen's width and
// height from its top-left corner (as TextLabel's anchor); `pivot` is the point of the element that sits
// there, as fractions of its own size from its top-left corner; `size` is its width and height in pixels.
// Elements do not lay each other out: every one is placed on the screen by its own fields.
class UiElement : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100.0f, 100.0f};
    // Whether the element counts for the test "is the pointer over the interface" (IsPointerOverInterface).
    bool blocksPointer = true;

    // `scale`: screen pixels per interface pixel (InterfaceScale::Of).
    ScreenRect RectOnScreen(const Vec2& screenSize, float scale = 1.0f) const {
        const Vec2 scaled = size * scale;
        const Vec2 fromTopLeft = anchor * screenSize - pivot * scaled;
        const Vec2 min{fromTopLeft.x, screenSize.y - fromTopLeft.y - scaled.y};
        return {min, min + scaled};
    }
};

}  // namespace engine
