#include "engine/window/InterfaceView.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <array>
#include <cfloat>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "engine/window/Window.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 10> kRichTags = {"b", "i", "u", "s", "color", "size",
                                                        "mark", "sup", "sub", "alpha"};

ImU32 ToImColor(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// The flags of an interface element: no frame, no title, not movable, but hovered like any window.
constexpr ImGuiWindowFlags kElementFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                           ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                                           ImGuiWindowFlags_AlwaysAutoResize;

}  // namespace

InterfaceView::InterfaceView() {
    ImGuiIO& io = ImGui::GetIO();
    font = io.Fonts->Fonts.empty() ? nullptr : io.Fonts->Fonts[0];
}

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
                for (std::string_view k : kRichTags) known = known || tag == k;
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
    ImGuiIO& io = ImGui::GetIO();
    // The pointer the engine sees, not the system's: the same under a lock and under scripted events.
    io.MousePos = pointer.x < 0.0f ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(pointer.x, pointer.y);
    ImGui::NewFrame();
    pointerOver = io.WantCaptureMouse;
}

void InterfaceView::Draw(const Scene* scene, const Input& input) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    if (font) ImGui::PushFont(font);
    int index = 0;
    const std::vector<Component*> none;
    for (const Component* c : scene ? scene->AllComponents() : none) {
        const auto* label = dynamic_cast<const TextLabel*>(c);
        if (!label || !label->ActiveAndEnabled() || c->Object().DestroyPending()) continue;
        const ImVec2 anchor(label->anchor.x, label->anchor.y);
        ImGui::SetNextWindowPos(ImVec2(anchor.x * screen.x, anchor.y * screen.y), ImGuiCond_Always, anchor);
        const std::string id = "##label" + std::to_string(index++);
        if (ImGui::Begin(id.c_str(), nullptr, kElementFlags)) {
            ImGui::SetWindowFontScale(label->fontSize / Window::kFontSize);
            ImGui::PushStyleColor(ImGuiCol_Text, ToImColor(label->color));
            ImGui::PushTextWrapPos(screen.x * 0.9f);
            const std::string text = PlainText(label->text);
            // A dark shadow keeps light text readable on light walls.
            const ImVec2 at = ImGui::GetCursorScreenPos();
            const float wrap = screen.x * 0.9f - ImGui::GetCursorPosX();
            ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(at.x + 1.5f, at.y + 1.5f),
                                                IM_COL32(0, 0, 0, 170), text.c_str(), nullptr, wrap);
            ImGui::TextUnformatted(text.c_str());
            ImGui::PopTextWrapPos();
            ImGui::PopStyleColor();
        }
        ImGui::End();
    }
    if (font) ImGui::PopFont();

    if (input.CursorLocked()) {
        ImDrawList* draw = ImGui::GetForegroundDrawList();
        const ImVec2 centre(screen.x * 0.5f, screen.y * 0.5f);
        constexpr float kArm = 9.0f;
        for (const auto& [color, thickness] : {std::pair{IM_COL32(0, 0, 0, 160), 4.0f},
                                               std::pair{IM_COL32(255, 255, 255, 230), 2.0f}}) {
            draw->AddLine(ImVec2(centre.x - kArm, centre.y), ImVec2(centre.x + kArm, centre.y), color, thickness);
            draw->AddLine(ImVec2(centre.x, centre.y - kArm), ImVec2(centre.x, centre.y + kArm), color, thickness);
        }
    }

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
