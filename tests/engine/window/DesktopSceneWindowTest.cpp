// The desktop maneuver exercise in the window: what the trainee sees, and a whole playthrough with the
// keyboard and the mouse alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Trainee.h"
#include "WindowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/window/PngFile.h"
#include "scenes/BuildList.h"
#include "src/maneuver_desktop/CameraMovement.h"
#include "src/maneuver_desktop/DetectarClic.h"
#include "src/maneuver_desktop/PlayerUI.h"
#include "src/menus/MenuManager.h"
#include "support/DesktopSteps.h"

namespace maniobra {
namespace {

using engine::Color;
using engine::Picture;
using engine::SceneObject;
using engine::Vec3;
using testing_support::DesktopStep;
using testing_support::DesktopSteps;
using testing_support::DrawnWorld;
using testing_support::Keep;
using testing_support::kWindowHeight;
using testing_support::kWindowWidth;
using testing_support::Near;
using testing_support::Trainee;

// The scene starts on its main menu: these tests play the exercise behind it, with the pointer free. The
// scene's mouse-look scale.
float LookSensitivityBehindTheMenu(DrawnWorld& drawn) {
    drawn.Scene().FindComponent<MenuManager>()->Play();
    return drawn.Scene().FindComponent<CameraMovement>()->sensitivity;
}

// "Jugar" clicked on the main menu with the mouse, as the trainee starts the exercise: the pointer is then
// locked at the centre, under the crosshair. The scene's mouse-look scale.
float LookSensitivityAfterPlay(DrawnWorld& drawn) {
    drawn.Engine().GetInput().SetCursorVisible(true);
    drawn.Frame();
    const engine::Vec2 screen = drawn.Engine().GetInput().ScreenSize();
    const engine::ScreenRect rect =
        drawn.Scene().Find("BotonJugar")->GetComponent<engine::Button>()->RectOnScreen(screen);
    testing_support::MovePointerTo(drawn, static_cast<int>((rect.min.x + rect.max.x) * 0.5f),
                                   static_cast<int>(screen.y - (rect.min.y + rect.max.y) * 0.5f));
    testing_support::PushButton(SDL_BUTTON_LEFT, true);
    drawn.Frame();
    testing_support::PushButton(SDL_BUTTON_LEFT, false);
    drawn.Frame();
    return drawn.Scene().FindComponent<CameraMovement>()->sensitivity;
}

// The desktop maneuver scene from the build list, drawn in the test window.
class DesktopSceneWindowTest : public ::testing::Test {
protected:
    DesktopSceneWindowTest()
        : drawn("DesktopScene", BuildList(Build::Desktop)),
          trainee(drawn, LookSensitivityBehindTheMenu(drawn)) {
        trainee.Frames(3);
    }
    SceneObject& Object(const char* name) { return drawn.Scene().Find(name).Get(); }

    // Pixels of the outline's magenta in the picture.
    static int Magenta(const Picture& p, int x0 = 0, int y0 = 0, int x1 = kWindowWidth,
                       int y1 = kWindowHeight) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                n += Near(p.At(x, y), Color::Magenta(), 0.06f) ? 1 : 0;
        }
        return n;
    }

    DrawnWorld drawn;
    Trainee trainee;
};

TEST_F(DesktopSceneWindowTest, OutlineAroundTheElementUnderThePointerAndNoneOnAWall) {
    SceneObject& button = Object("AutomaticoGeneral");
    ASSERT_TRUE(trainee.WalkTo(button.Position(), 1.6f));
    ASSERT_TRUE(trainee.PointAt(button));
    const Picture on = trainee.Frame();
    // Magenta rings the element under the pointer: around the pointer, not on it.
    const engine::Vec2 pointer = drawn.loop.Input().PointerFromTopLeft();
    const int px = static_cast<int>(pointer.x);
    const int py = static_cast<int>(pointer.y);
    const int ring = Magenta(on, std::max(0, px - 60), std::max(0, py - 60), std::min(kWindowWidth, px + 60),
                             std::min(kWindowHeight, py + 60));
    EXPECT_GT(ring, 60);
    EXPECT_EQ(Magenta(on), ring);  // nowhere else
    EXPECT_FALSE(Near(on.At(px, py), Color::Magenta(), 0.06f));

    SceneObject& wall = Object("ParedDerecha");
    ASSERT_TRUE(trainee.PointAt(wall));
    EXPECT_EQ(Magenta(trainee.Frame()), 0);
}

TEST_F(DesktopSceneWindowTest, MissionTextLineIsWrittenOnScreen) {
    const auto& label = drawn.Scene().Find("TextoMision")->GetComponent<engine::TextLabel>().Get();
    const Picture p = trainee.Frame();
    // The band of the screen above the label's anchor (it sits near the bottom, its lines above the anchor)
    // holds the text's light glyphs and their dark shadow.
    const int y = static_cast<int>(label.anchor.y * kWindowHeight);
    int light = 0;
    int dark = 0;
    for (int row = std::max(0, y - 80); row < std::min(kWindowHeight, y + 10); ++row) {
        for (int x = 0; x < kWindowWidth; ++x) {
            const Color c = p.At(x, row);
            light += Near(c, label.color, 0.1f) ? 1 : 0;
            dark += (c.r + c.g + c.b) < 0.6f ? 1 : 0;
        }
    }
    EXPECT_GT(light, 150);
    EXPECT_GT(dark, 50);
}

bool Overlap(const engine::InterfaceView::Placed& a, const engine::InterfaceView::Placed& b, float slack) {
    return a.min.x + slack < b.max.x && b.min.x + slack < a.max.x && a.min.y + slack < b.max.y &&
           b.min.y + slack < a.max.y;
}

bool Inside(const engine::InterfaceView::Placed& a, const engine::InterfaceView::Placed& b) {
    return a.min.x >= b.min.x && a.min.y >= b.min.y && a.max.x <= b.max.x && a.max.y <= b.max.y;
}

TEST_F(DesktopSceneWindowTest, InterfaceLooksTheSameAtEverySizeAndNothingOverlapsDownTo1024x576) {
    // The longest mission text on the mission line, a tool's words on the prompt.
    auto& clic = *drawn.Scene().FindComponent<DetectarClic>();
    std::string longest;
    for (const auto* list : clic.missions) {
        for (const auto& mission : *list)
            longest = mission->descripcion.size() > longest.size() ? mission->descripcion : longest;
    }
    clic.missionText->text = longest;
    clic.playerUI->promptText->text = "Herramienta: llave de enclavamiento 2";
    SDL_Window* window = testing_support::SharedWindow().Handle();
    // Where each element went, as fractions of the window's height.
    const auto layoutAt = [&](int w, int h) {
        SDL_SetWindowSize(window, w, h);
        trainee.Frames(3);  // the toolkit sizes a resized element in the next frame
        std::vector<engine::InterfaceView::Placed> out;
        for (engine::InterfaceView::Placed p : drawn.loop.Interface().Drawn()) {
            p.min /= static_cast<float>(h);
            p.max /= static_cast<float>(h);
            out.push_back(p);
        }
        return out;
    };
    const auto small = layoutAt(1024, 576);
    const auto medium = layoutAt(1280, 720);
    const auto large = layoutAt(1920, 1080);
    SDL_SetWindowSize(window, kWindowWidth, kWindowHeight);
    trainee.Frames(2);

    ASSERT_EQ(medium.size(), large.size());
    for (std::size_t i = 0; i < medium.size(); ++i) {
        EXPECT_EQ(medium[i].element, large[i].element);
        EXPECT_NEAR(medium[i].min.x, large[i].min.x, 0.01f) << medium[i].element->Object().Name();
        EXPECT_NEAR(medium[i].min.y, large[i].min.y, 0.01f) << medium[i].element->Object().Name();
        EXPECT_NEAR(medium[i].max.x, large[i].max.x, 0.01f) << medium[i].element->Object().Name();
        EXPECT_NEAR(medium[i].max.y, large[i].max.y, 0.01f) << medium[i].element->Object().Name();
    }
    // Texts never touch one another, and a text lies on a rectangle (a bar's background) or off it.
    for (const auto& [layout, size] :
         {std::pair{&small, "1024x576"}, {&medium, "1280x720"}, {&large, "1920x1080"}}) {
        for (std::size_t i = 0; i < layout->size(); ++i) {
            const auto& a = (*layout)[i];
            if (!dynamic_cast<const engine::TextLabel*>(a.element)) continue;
            for (std::size_t j = 0; j < layout->size(); ++j) {
                const auto& b = (*layout)[j];
                if (i == j) continue;
                const std::string pair = std::string(size) + ": " + a.element->Object().Name() + " / " +
                                         b.element->Object().Name();
                if (dynamic_cast<const engine::TextLabel*>(b.element)) {
                    EXPECT_FALSE(Overlap(a, b, 0.0f)) << pair;
                } else {
                    EXPECT_TRUE(!Overlap(a, b, 0.002f) || Inside(a, b)) << pair;
                }
            }
        }
    }
}

// Screenshots of the playthrough go to the folder named by MANIOBRA_PLAYTHROUGH_SHOTS, when it is set: at
// the test window's size, and at each size that MANIOBRA_PLAYTHROUGH_SIZES lists ("1280x720,1920x1080"),
// the window resized for the shot and back.
void Keep(Trainee& trainee, const std::string& name) {
    const char* folder = std::getenv("MANIOBRA_PLAYTHROUGH_SHOTS");
    if (!folder || !*folder) return;
    Keep(trainee.Frame(), name);
    const char* sizes = std::getenv("MANIOBRA_PLAYTHROUGH_SIZES");
    std::istringstream list(sizes ? sizes : "");
    SDL_Window* window = testing_support::SharedWindow().Handle();
    for (std::string size; std::getline(list, size, ',');) {
        int w = 0;
        int h = 0;
        if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2) continue;
        SDL_SetWindowSize(window, w, h);
        trainee.Frames(2);  // the interface settles at the new size
        Keep(trainee.Frame(), name + "-" + size);
        SDL_SetWindowSize(window, kWindowWidth, kWindowHeight);
        trainee.Frames(2);
    }
}

// The exercise as the trainee starts it, through its menu: the pointer locked at the centre under the
// crosshair (no arrow), aimed by turning the view.
TEST(DesktopPlaythroughWindowTest, StartedThroughTheMenuTheTraineeAimsUnderTheCrosshair) {
    DrawnWorld drawn("DesktopScene", BuildList(Build::Desktop));
    Trainee trainee(drawn, LookSensitivityAfterPlay(drawn));
    trainee.Frames(3);
    ASSERT_TRUE(drawn.Engine().GetInput().CursorLocked()) << "\"Jugar\" did not start the exercise";
    const engine::Ref<SceneObject> menu = drawn.Scene().Find("MenuPrincipal");
    ASSERT_FALSE(menu && menu->ActiveInHierarchy());
    // The crosshair's white arms at the centre; nothing drawn off them, where an arrow's body would lie.
    const auto crosshairAt = [&](const Picture& p) {
        const int cx = p.width / 2;
        const int cy = p.height / 2;
        for (const auto& [x, y] : {std::pair{cx, cy}, {cx + 6, cy}, {cx - 6, cy}, {cx, cy + 6}, {cx, cy - 6}}) {
            if (!Near(p.At(x, y), Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.12f)) return false;
        }
        return true;
    };
    const Picture start = trainee.Frame();
    EXPECT_TRUE(crosshairAt(start));
    Keep(trainee, "jugar-inicio");

    const auto text = [&](const char* label) {
        return drawn.Scene().Find(label)->GetComponent<engine::TextLabel>()->text;
    };
    for (const char* name : {"AutomaticoGeneral", "Llave2"}) {
        SceneObject& object = drawn.Scene().Find(name).Get();
        ASSERT_TRUE(trainee.WalkTo(Trainee::AimPoint(object), 1.3f)) << name;
        ASSERT_TRUE(trainee.PointAt(object)) << "the crosshair does not reach " << name << ", it is on "
                                             << trainee.Pointed();
        trainee.Press(SDL_SCANCODE_E);
    }
    EXPECT_EQ(text("ContadorMisiones"), "1/9");
    EXPECT_EQ(drawn.Scene().FindComponent<PlayerUI>()->promptText->text, "Herramienta: llave de enclavamiento 2");
    const Picture held = trainee.Frame();
    EXPECT_TRUE(crosshairAt(held));
    Keep(trainee, "jugar-herramienta-en-mano");
}

// Plays the exercise's steps in order: `tool` for a step that names a tool, then `operate` on each of its
// targets; checks the counter after each step, waits out each phase change, and keeps a picture with the
// first tool in hand and at each phase.
void PlayEveryStep(DrawnWorld& drawn, Trainee& trainee, const std::function<void(const DesktopStep&)>& tool,
                   const std::function<void(const char*)>& operate) {
    const auto text = [&](const char* label) {
        return drawn.Scene().Find(label)->GetComponent<engine::TextLabel>()->text;
    };
    Keep(trainee, "fase0-inicio");
    bool toolShown = false;
    const auto& phases = DesktopSteps();
    for (std::size_t phase = 0; phase < phases.size(); ++phase) {
        const std::string phaseName = text("NombreFase");
        for (std::size_t step = 0; step < phases[phase].size(); ++step) {
            const DesktopStep& move = phases[phase][step];
            if (move.tool) tool(move);
            if (move.tool && !toolShown) {
                Keep(trainee, "herramienta-en-mano");
                toolShown = true;
            }
            for (const char* target : move.targets)
                operate(target);
            const std::string counter = std::to_string(step + 1) + "/" + std::to_string(phases[phase].size());
            ASSERT_EQ(text("ContadorMisiones"), counter)
                << "phase " << phase << " step " << step << ": " << text("TextoMision");
        }
        Keep(trainee, "fase" + std::to_string(phase) + "-completada");
        if (phase + 1 < phases.size()) {
            // The next phase opens by itself after its wait.
            for (int i = 0; i < 8 * 60 && text("NombreFase") == phaseName; ++i)
                trainee.Frame();
            ASSERT_NE(text("NombreFase"), phaseName) << "phase " << phase << " never ended";
            Keep(trainee, "fase" + std::to_string(phase + 1) + "-inicio");
        }
    }
    EXPECT_EQ(text("TextoMision"), "Simulación completada :)");
}

// The whole exercise as the trainee plays it in the real window, started through "Jugar": every object
// aimed at under the crosshair by turning the view. A tool the trainee carries since a mission placed it
// rides off the crosshair's column; it is in hand, and only the target is aimed at.
TEST(DesktopPlaythroughWindowTest, WholeExerciseUnderTheLockedPointer) {
    DrawnWorld drawn("DesktopScene", BuildList(Build::Desktop));
    Trainee trainee(drawn, LookSensitivityAfterPlay(drawn));
    trainee.Frames(3);
    ASSERT_TRUE(drawn.Engine().GetInput().CursorLocked()) << "\"Jugar\" did not start the exercise";
    const auto text = [&](const char* label) {
        return drawn.Scene().Find(label)->GetComponent<engine::TextLabel>()->text;
    };
    const auto prompt = [&] { return drawn.Scene().FindComponent<PlayerUI>()->promptText->text; };
    const auto operate = [&](const char* name) {
        SceneObject& object = drawn.Scene().Find(name).Get();
        trainee.WalkTo(Trainee::AimPoint(object), 1.3f);
        const bool reached = trainee.PointAt(object);
        EXPECT_TRUE(reached) << "the crosshair does not reach " << name << ", it is on " << trainee.Pointed();
        if (!reached) Keep(trainee, std::string("sin-alcanzar-") + name);
        trainee.Press(SDL_SCANCODE_E);
    };
    int carriedSteps = 0;
    const auto tool = [&](const DesktopStep& move) {
        if (!trainee.Carries(drawn.Scene().Find(move.tool).Get())) return operate(move.tool);
        ++carriedSteps;
        const std::string words =
            std::string(move.tool) == "Palanca" ? "palanca de maniobra" : "llave de enclavamiento 2";
        EXPECT_EQ(prompt(), "Herramienta: " + words) << "before " << text("TextoMision");
    };
    PlayEveryStep(drawn, trainee, tool, operate);
    // The lever and key 2 ride along from their first steps on: of their 17 steps, only those two took
    // the tool by aiming at it.
    EXPECT_EQ(carriedSteps, 15);
    EXPECT_TRUE(drawn.Engine().GetInput().CursorLocked());
    Keep(trainee, "final");
}

// The same exercise with the pointer free: each tool, carried or not, is pointed at and taken.
TEST_F(DesktopSceneWindowTest, WholeExerciseWithKeyboardAndMouseAlone) {
    // Walks up to an object (unless it is a tool the trainee carries), puts the pointer on it, presses E.
    const auto operate = [&](const char* name) {
        SceneObject& object = Object(name);
        if (!trainee.Carries(object)) trainee.WalkTo(Trainee::AimPoint(object), 1.3f);
        const bool reached = trainee.PointAt(object);
        EXPECT_TRUE(reached) << "the pointer does not reach " << name << ", it is on " << trainee.Pointed();
        if (!reached) Keep(trainee, std::string("sin-alcanzar-") + name);
        trainee.Press(SDL_SCANCODE_E);
    };
    PlayEveryStep(drawn, trainee, [&](const DesktopStep& move) { operate(move.tool); }, operate);
    Keep(trainee, "final");
}

}  // namespace
}  // namespace maniobra
