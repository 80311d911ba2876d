#include "engine/window/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <GL/gl.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <utility>

#include "engine/window/WindowError.h"

namespace engine {

namespace {

// A sans-serif face with the Spanish letters; the toolkit's own font if none is installed.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

void LoadFont(ImGuiIO& io) {
    for (const char* file : kFontFiles) {
        if (std::filesystem::exists(file) &&
            io.Fonts->AddFontFromFileTTF(file, Window::kFontSize, nullptr,
                                         io.Fonts->GetGlyphRangesDefault())) {
            return;
        }
    }
    io.Fonts->AddFontDefault();
}

[[noreturn]] void Fail(const std::string& what) { throw WindowError(what + ": " + SDL_GetError()); }

// Drivers that draw nowhere: a shown window on them would run unseen for ever.
bool Displayless(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The options' size, or the largest 16:9 size that fits the display.
void ChooseSize(const WindowOptions& options, int& width, int& height) {
    width = options.width;
    height = options.height;
    // The display's whole size, so the window covers it even where no window manager makes it full.
    SDL_Rect whole{};
    if (options.fullscreen && SDL_GetDisplayBounds(0, &whole) == 0 && whole.w > 0 && whole.h > 0) {
        width = whole.w;
        height = whole.h;
        return;
    }
    if (width > 0 && height > 0) return;
    width = Window::kFallbackWidth;
    height = Window::kFallbackHeight;
    SDL_Rect usable{};
    if (options.offscreen || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    std::tie(width, height) = Window::FitToDisplay(usable.w, usable.h);
}

}  // namespace

std::pair<int, int> Window::FitToDisplay(int usableWidth, int usableHeight) {
    const float height = std::min(usableHeight * kDisplayShare, usableWidth * kDisplayShare * 9.0f / 16.0f);
    const int h = static_cast<int>(height);
    return {h * 16 / 9, h};
}

Window::Window(const WindowOptions& options) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool driverChosen = chosen && *chosen;
    if (options.offscreen && !driverChosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Without a runtime folder no compositor can be reached, and its client library would say so on
    // standard error before the program can.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!options.offscreen && !driverChosen && !(runtime && *runtime))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        if (!options.offscreen) throw WindowError("no display to open a window on");
        Fail("no video");
    }
    if (!options.offscreen && Displayless(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        throw WindowError("no display to open a window on");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    // On a driver named by SDL_VIDEODRIVER (a virtual display, say) even an offscreen window is shown.
    flags |= options.offscreen && !driverChosen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (!options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = 0;
    int height = 0;
    ChooseSize(options, width, height);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, flags);
    if (!window) {
        SDL_Quit();
        Fail("no window");
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        SDL_Quit();
        Fail("no OpenGL 3.3 core context");
    }
    SDL_GL_MakeCurrent(window, context);
    // Adaptive sync first, plain vsync if the driver lacks it.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the program writes no files of its own
    io.LogFilename = nullptr;
    // The engine's cursor state decides the pointer's look and lock.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    LoadFont(io);
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowBorderSize = 0.0f;
    style.WindowPadding = ImVec2(4.0f, 2.0f);
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

Window::~Window() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

bool Window::PollEvents(const std::function<void(const SDL_Event&)>& handle) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT) closeRequested = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
            closeRequested = true;
        if (handle) handle(event);
    }
    return !closeRequested;
}

Vec2 Window::Size() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

double Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return kFallbackRefresh;
    return mode.refresh_rate;
}

Picture Window::ReadPixels() const {
    const Vec2 size = Size();
    Picture picture{static_cast<int>(size.x), static_cast<int>(size.y), {}};
    const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(picture.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.rgba.resize(bottomUp.size());
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(picture.rgba.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(picture.height - 1 - y) * row, row);
    }
    // The screen is opaque whatever alpha the drawing left behind.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = 255;
    return picture;
}

void Window::Present() { SDL_GL_SwapWindow(window); }

}  // namespace engine
