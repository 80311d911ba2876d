/*
 * Draws a scene's labels, images, sliders and buttons as borderless ImGui windows, one per
 * element, and finishes the ImGui frame. BeginFrame opens that frame with the engine's pointer and
 * notes whether ImGui claims the mouse; Draw must follow once, since it closes the frame and
 * renders it. Draw picks the visible components and hands each to DrawLabel, DrawRect or
 * DrawButton, which also record in the drawn list where the element landed. Element rectangles and
 * projected points count y from the bottom, ImGui from the top, hence the repeated screen.y minus
 * y.
 */
#include "engine/window/InterfaceView.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <string_view>
#include <unordered_set>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceScale.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/window/Window.h"

namespace engine {

namespace {

// Only these names are stripped, in lower case as written; anything else between angle brackets
// stays in the text.
constexpr std::array<std::string_view, 10> kRichTags = {"b",    "i",    "u",   "s",   "color",
                                                        "size", "mark", "sup", "sub", "alpha"};

ImU32 ToImColor(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// The flags of an interface element: no frame, no title, not movable, but hovered like any window.
constexpr ImGuiWindowFlags kElementFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                           ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                                           ImGuiWindowFlags_NoBringToFrontOnFocus;

// Element windows outlive scenes in the toolkit, which keeps its own stacking of them; each is raised as
// it is drawn, so later elements are on top whatever the windows' history.
void RaiseCurrentWindow() { ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow()); }

}  // namespace

// The ImGui context must exist and have its fonts added by now. With no font loaded the pointer
// stays null, and Draw then leaves ImGui's current font in place.
InterfaceView::InterfaceView() {
    ImGuiIO& io = ImGui::GetIO();
    font = io.Fonts->Fonts.empty() ? nullptr : io.Fonts->Fonts[0];
}

// Copies the text character by character and jumps over each known tag. For
// "<color=red>Hi</color>" the first tag is cut at '=' to "color" and the second loses its '/',
// which leaves "Hi". After an unknown tag or an unclosed '<' only the '<' itself is copied and the
// scan goes on with the next character, so "a <x <b>c" becomes "a <x c".
std::string InterfaceView::PlainText(const std::string& richText) {
    std::string out;
    out.reserve(richText.size());
    for (std::size_t i = 0; i < richText.size(); ++i) {
        if (richText[i] == '<') {
            const std::size_t close = richText.find('>', i);
            if (close != std::string::npos) {
                std::string_view tag(richText.data() + i + 1, close - i - 1);
                if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
                const std::size_t end = tag.find_first_of("= ");
                if (end != std::string_view::npos) tag = tag.substr(0, end);
                bool known = false;
                for (std::string_view k : kRichTags)
                    known = known || tag == k;
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(richText[i]);
    }
    return out;
}

void InterfaceView::BeginFrame(const Vec2& pointer) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The position is set after the SDL backend's new-frame call, which may write its own, and
    // before ImGui::NewFrame, which works out hovering from it.
    ImGuiIO& io = ImGui::GetIO();
    // The pointer the engine sees, not the system's: the same under a lock and under scripted events.
    io.MousePos = pointer.x < 0.0f ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(pointer.x, pointer.y);
    ImGui::NewFrame();
    // NewFrame tests the pointer against the windows of the frame before, as this frame's do not
    // exist yet.
    pointerOver = io.WantCaptureMouse;
}

void InterfaceView::DrawLabel(const TextLabel& label, const ImVec2& screen, int index, float scale,
                              const ImVec2* centre) {
    const ImVec2 anchor(label.anchor.x, label.anchor.y);
    if (centre)
        ImGui::SetNextWindowPos(*centre, ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    else
        ImGui::SetNextWindowPos(ImVec2(anchor.x * screen.x, anchor.y * screen.y), ImGuiCond_Always, anchor);
    // The index makes the id unique within the frame; two elements sharing an id would be merged
    // into one window. The "##" prefix keeps the id out of any visible text.
    const std::string id = "##label" + std::to_string(index);
    // Labels never stop the pointer.
    if (ImGui::Begin(id.c_str(), nullptr,
                     kElementFlags | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs)) {
        RaiseCurrentWindow();
        // A label whose scaled size equals kFontSize gets a factor of 1, the font at its loaded
        // size.
        ImGui::SetWindowFontScale(label.fontSize * scale / Window::kFontSize);
        ImGui::PushStyleColor(ImGuiCol_Text, ToImColor(label.color));
        // Lines wrap at 90 % of the screen's width, wherever the label sits.
        const float wrap = screen.x * 0.9f;
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
        const std::string text = PlainText(label.text);
        // A dark outline keeps the text readable on the light floor and walls and the dark ceiling alike.
        const ImVec2 at = ImGui::GetCursorScreenPos();
        // The outline is 1.5 pixels wide for size 24 at scale 1 and 3 pixels for size 48; below
        // size 16 it stays at 1 pixel.
        const float width = std::max(1.0f, 1.5f * label.fontSize * scale / 24.0f);
        const ImU32 dark = IM_COL32(0, 0, 0, static_cast<int>(200 * std::clamp(label.color.a, 0.0f, 1.0f)));
        for (const auto& [dx, dy] :
             {std::pair{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}) {
            // Eight shifted dark copies go in before the text itself, so the text covers their
            // middle. They are added straight to the draw list and take no layout space, and they
            // get the same wrap width so that their lines break where the text's do.
            ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(),
                                                ImVec2(at.x + dx * width, at.y + dy * width), dark,
                                                text.c_str(), nullptr, wrap);
        }
        ImGui::TextUnformatted(text.c_str());
        // The item rectangle is that of the last item submitted, so this has to follow the text
        // directly. The entry holds a bare pointer to the component, usable only as long as that
        // component lives.
        drawn.push_back({&label,
                         {ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y},
                         {ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y}});
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
    }
    // ImGui wants End after every Begin, even one that returned false.
    ImGui::End();
}

// Makes a window of exactly the element's rectangle and paints its left part: 200 pixels wide with
// filled at 0.25 gives a bar of 50. With filled at 0 nothing is painted, but the window is still
// there to block the pointer.
void InterfaceView::DrawRect(const UiElement& element, const ImVec2& screen, int index, float scale,
                             const Color& color, float filled) {
    const ScreenRect rect = element.RectOnScreen(Vec2(screen.x, screen.y), scale);
    // The element's rectangle counted from the top-left, as the toolkit places windows.
    const ImVec2 topLeft(rect.min.x, screen.y - rect.max.y);
    const ImVec2 size(rect.max.x - rect.min.x, rect.max.y - rect.min.y);
    drawn.push_back({&element, {topLeft.x, topLeft.y}, {topLeft.x + size.x, topLeft.y + size.y}});
    ImGui::SetNextWindowPos(topLeft, ImGuiCond_Always);
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    const std::string id = "##rect" + std::to_string(index);
    // A window without inputs is ignored in ImGui's hover test, so it does not count towards
    // pointerOver in the next BeginFrame.
    const ImGuiWindowFlags flags = kElementFlags | (element.blocksPointer ? 0 : ImGuiWindowFlags_NoInputs);
    // ImGui's usual minimum window size would enlarge a thin slider or a small image past its
    // rectangle.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.0f, 1.0f));
    const bool shown = ImGui::Begin(id.c_str(), nullptr, flags);
    RaiseCurrentWindow();
    if (shown && filled > 0.0f) {
        ImGui::GetWindowDrawList()->AddRectFilled(
            topLeft, ImVec2(topLeft.x + size.x * filled, topLeft.y + size.y), ToImColor(color));
    }
    ImGui::End();
    ImGui::PopStyleVar();
}

void InterfaceView::DrawButton(const Button& button, const ImVec2& screen, int index, float scale,
                               const Input& input) {
    const ScreenRect rect = button.RectOnScreen(Vec2(screen.x, screen.y), scale);
    // The rectangle from RectOnScreen is tested as it is, before any flip to ImGui's top-down
    // pixels.
    const bool hovered = button.Usable() && rect.Contains(input.MousePosition());
    Color color = button.color;
    // A channel may pass 1 here, as 0.95 + 0.12 does; the conversion to a packed colour clamps it.
    if (hovered) color = {color.r + 0.12f, color.g + 0.12f, color.b + 0.12f, color.a};
    if (!button.interactable) color.a *= 0.5f;
    DrawRect(button, screen, index, scale, color, 1.0f);
    const std::string text = PlainText(button.label);
    // The foreground list is rendered after the windows, so the text shows over the rectangle
    // DrawRect just made.
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const float size = button.fontSize * scale * ImGui::GetFontSize() / Window::kFontSize;
    const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
    // Centres the text: on a screen 720 high, a rectangle from 100 to 140 and text 20 high give a
    // top of 720 - 130 = 590, so the text runs from 590 to 610 about the rectangle's middle at
    // 600.
    const ImVec2 at((rect.min.x + rect.max.x - extent.x) * 0.5f,
                    screen.y - (rect.min.y + rect.max.y + extent.y) * 0.5f);
    draw->AddText(ImGui::GetFont(), size, at, ToImColor(button.labelColor), text.c_str());
}

void InterfaceView::Draw(const Scene* scene, const Input& input) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const std::vector<Component*> none;
    const ComponentsOfType<Component> components =
        scene ? scene->ComponentsOfAny<TextLabel, UiElement>() : ComponentsOfType<Component>(none);
    const auto shown = [](const Component* c) {
        return c->ActiveAndEnabled() && !c->Object().DestroyPending();
    };
    // A slider's fill image is drawn by the slider, over the slider's own rectangle.
    std::unordered_set<const Image*> fills;
    // Collected before anything is drawn, because an image may come earlier in the list than the
    // slider that uses it. The fill of a hidden slider is not collected, so that image is drawn on
    // its own if it is shown.
    if (scene) {
        for (const Slider* slider : scene->ComponentsOf<Slider>()) {
            if (shown(slider)) fills.insert(slider->fill.TryGet());
        }
    }

    const float scale = scene ? InterfaceScale::Of(*scene, Vec2(screen.x, screen.y)) : 1.0f;
    drawn.clear();
    if (font) ImGui::PushFont(font);
    const Camera* camera = scene ? Camera::Main(*scene).TryGet() : nullptr;
    // Goes up only for elements that are drawn, so an element's window id can change from frame to
    // frame as others appear or vanish.
    int index = 0;
    for (const Component* c : components) {
        if (!shown(c)) continue;
        if (const auto* label = dynamic_cast<const TextLabel*>(c)) {
            if (const SceneObject* anchor = label->worldAnchor.TryGet()) {
                // A label tied to an object has no place without a camera, so it is skipped rather
                // than put at its screen anchor.
                if (!camera) continue;
                const Vec3 at = camera->WorldToScreenPoint(anchor->Position(), Vec2(screen.x, screen.y));
                // At or before the near plane the object is not in view, and the division by depth
                // below needs a positive value.
                if (at.z <= camera->nearPlane) continue;
                // Nearer labels read larger, as the panel they sit on does.
                const float near = std::clamp(1.2f / at.z, 0.5f, 1.6f);
                // The size factor is 1 at a depth of 1.2, falls to 0.5 from 2.4 on and stops
                // growing at 1.6 from 0.75 inwards.
                const ImVec2 centre(at.x, screen.y - at.y);
                DrawLabel(*label, screen, index++, scale * near, &centre);
            } else {
                DrawLabel(*label, screen, index++, scale);
            }
        } else if (const auto* button = dynamic_cast<const Button*>(c)) {
            if (!button->inWorld) DrawButton(*button, screen, index++, scale, input);
        } else if (const auto* slider = dynamic_cast<const Slider*>(c)) {
            if (slider->inWorld) continue;  // drawn by the scene, as its object's look
            const Image* fill = slider->fill.TryGet();
            // A slider without a fill image passes a fraction of 0, so it paints nothing yet keeps
            // its window.
            DrawRect(*slider, screen, index++, scale, fill ? fill->color : Color{0, 0, 0, 0},
                     fill ? slider->FilledFraction() : 0.0f);
        } else if (const auto* image = dynamic_cast<const Image*>(c); image && !fills.count(image)) {
            DrawRect(*image, screen, index++, scale, image->color, 1.0f);
        }
    }
    if (font) ImGui::PopFont();

    // The window's own pointer (the real one is held for raw motion), while the cursor is free and shown.
    ImGui::GetIO().MouseDrawCursor = input.CursorVisible() && !input.CursorLocked();
    if (input.CursorLocked()) {
        ImDrawList* draw = ImGui::GetForegroundDrawList();
        const ImVec2 centre(screen.x * 0.5f, screen.y * 0.5f);
        // Grows with a screen taller than 720 pixels, as a scaled interface does.
        const float unit = std::max(1.0f, screen.y / 720.0f);
        // On a screen 1440 pixels high the unit is 2, so each arm is 18 pixels long. The wider
        // dark cross is drawn first and the light one over it, which leaves a dark edge that shows
        // on bright scenes.
        const float arm = 9.0f * unit;
        for (const auto& [color, thickness] :
             {std::pair{IM_COL32(0, 0, 0, 160), 4.0f}, std::pair{IM_COL32(255, 255, 255, 230), 2.0f}}) {
            draw->AddLine(ImVec2(centre.x - arm, centre.y), ImVec2(centre.x + arm, centre.y), color,
                          thickness * unit);
            draw->AddLine(ImVec2(centre.x, centre.y - arm), ImVec2(centre.x, centre.y + arm), color,
                          thickness * unit);
        }
    }

    // Reached with a null scene too, since the frame opened by BeginFrame has to be closed before
    // the next one starts.
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
