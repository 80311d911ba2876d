// Acceptance: the whole desktop exercise played through input only, in the scene of the build list.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "src/maneuver_desktop/LightTensionController.h"
#include "support/Compare.h"
#include "support/DesktopSceneTest.h"
#include "support/DesktopSteps.h"

namespace maniobra {
namespace {

using engine::Color;
using engine::Euler;
using testing_support::BreakerLook;
using testing_support::DesktopStep;
using testing_support::DesktopSteps;
using testing_support::NearColor;
using testing_support::SameRotation;

// Where the trainee stands: in front of the low-voltage panel, of the cabins, of the bench, of the cell.
struct Station {
    float x;
    float z;
};
constexpr Station kAtPanel{7.3f, 1.8f};
constexpr Station kAtCabins{3.0f, 1.6f};
constexpr Station kAtBench{1.9f, 1.6f};
constexpr Station kAtCell{6.3f, 1.6f};

const Color kFilling{25 / 255.0f, 200 / 255.0f, 0.0f, 1.0f};
const Color kFull{60 / 255.0f, 147 / 255.0f, 0.0f, 1.0f};

// What the prompt calls a tool.
std::string Words(const std::string& tool) {
    if (tool == "Palanca") return "palanca de maniobra";
    if (tool == "Llave1") return "llave de enclavamiento 1";
    if (tool == "Llave2") return "llave de enclavamiento 2";
    return tool;
}

// Where the trainee walks before a step (phase and step index), and on after taking its tool; between
// these steps it stays where it is.
struct Route {
    std::size_t phase;
    std::size_t step;
    const Station* walk;
    const Station* then;
};
const Route kRoute[] = {
    {0, 0, &kAtPanel, nullptr},  {0, 1, &kAtBench, &kAtCabins}, {1, 0, &kAtPanel, nullptr},
    {1, 1, &kAtCabins, nullptr}, {1, 4, &kAtCell, nullptr},     {1, 5, &kAtBench, &kAtCell},
    {2, 0, &kAtCabins, nullptr}, {2, 7, &kAtPanel, nullptr},
};

const Route* RouteAt(std::size_t phase, std::size_t step) {
    for (const Route& r : kRoute) {
        if (r.phase == phase && r.step == step) return &r;
    }
    return nullptr;
}

class DesktopWalkthroughTest : public testing_support::DesktopSceneTest {
protected:
    ::testing::AssertionResult Walk(const Station& s) {
        station = s;
        return trainee.WalkTo(s.x, s.z);
    }

    // Takes a tool with E; the prompt names it. A tool that the trainee carries since a mission placed it
    // turns and walks with the trainee and may stand inside the switchgear: the trainee steps back until
    // it is in sight, takes it and walks back to the station.
    ::testing::AssertionResult Take(const std::string& tool) {
        auto aimed = trainee.AimAt(tool);
        for (int tries = 0; !aimed && tries < 30; ++tries) {
            trainee.StepBack(2);
            aimed = trainee.AimAt(tool);
        }
        if (!aimed) return aimed;
        trainee.PressE();
        if (auto back = Walk(station); !back) return back;
        if (controller->selectedObject1 != &Find(tool))
            return ::testing::AssertionFailure() << tool << " not taken";
        if (Text("TextoAviso") != "Herramienta: " + Words(tool)) {
            return ::testing::AssertionFailure() << "the prompt reads \"" << Text("TextoAviso") << "\"";
        }
        return ::testing::AssertionSuccess();
    }

    // What the screen shows after a step of `phase` (1 to 3, as the bars are numbered) that left `done`
    // of its `count` missions done; `held`: the tool the next step works with, if the trainee carries it.
    ::testing::AssertionResult Shows(int phase, int done, int count, const std::string& text,
                                     BreakerLook look, const char* held) {
        const std::string n = std::to_string(phase);
        const float value = Find("BarraFase" + n).GetComponent<engine::Slider>()->value;
        const Color colour = Find("Relleno" + n).GetComponent<engine::Image>()->color;
        const std::string counter = std::to_string(done) + "/" + std::to_string(count);
        const engine::MaterialRef& buttonLook =
            look == BreakerLook::On ? controller->materialON : controller->materialOFF;
        std::string wrong;
        if (Text("TextoMision") != text) wrong += "mission text \"" + Text("TextoMision") + "\"; ";
        if (Text("ContadorMisiones") != counter) wrong += "counter " + Text("ContadorMisiones") + "; ";
        if (value != static_cast<float>(done)) wrong += "slider at " + std::to_string(value) + "; ";
        if (!NearColor(colour, done == count ? kFull : kFilling)) wrong += "bar colour; ";
        if (ButtonLook() != buttonLook) wrong += "button look " + ButtonLook()->name + "; ";
        const std::string prompt = held ? "Herramienta: " + Words(held) : "";
        if (Text("TextoAviso") != prompt) wrong += "prompt \"" + Text("TextoAviso") + "\"; ";
        if (wrong.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "expected " << counter << " \"" << text << "\": " << wrong;
    }

    // Plays the steps of `phase` (0 to 2) before `end` (all by default), checking the screen after each.
    ::testing::AssertionResult Play(std::size_t phase,
                                    std::size_t end = std::numeric_limits<std::size_t>::max()) {
        const std::vector<DesktopStep>& steps = DesktopSteps()[phase];
        const int count = static_cast<int>(steps.size());
        for (std::size_t i = 0; i < std::min(end, steps.size()); ++i) {
            const DesktopStep& step = steps[i];
            const Route* route = RouteAt(phase, i);
            if (route && route->walk) {
                if (auto walked = Walk(*route->walk); !walked) return walked;
            }
            if (step.tool) {
                if (auto taken = Take(step.tool); !taken) return taken;
            }
            if (route && route->then) {
                if (auto walked = Walk(*route->then); !walked) return walked;
            }
            if (step.targets.size() != 1)
                return ::testing::AssertionFailure() << "step " << i << " presses several targets";
            if (auto operated = trainee.Operate(step.targets[0]); !operated) return operated;
            const int bar = static_cast<int>(phase) + 1;
            const char* next = i + 1 < steps.size() ? steps[i + 1].tool : nullptr;
            const char* held = next && Find(next).Parent() == &controller->Object() ? next : nullptr;
            if (auto shown = Shows(bar, static_cast<int>(i) + 1, count, step.text, step.look, held); !shown)
                return shown;
        }
        return ::testing::AssertionSuccess();
    }

    Station station{0.0f, 0.0f};
};

TEST_F(DesktopWalkthroughTest, TheWholeExerciseThroughInputOnly) {
    const engine::MaterialRef sceneLook = ButtonLook();
    EXPECT_NE(sceneLook, controller->materialON);
    EXPECT_EQ(Text("TextoMision"), "Abre el Interruptor Automatico General de baja tension");
    EXPECT_EQ(Text("NombreFase"), "Desconexión del Servicio");

    // --- Phase 0: taking the centre out of service.
    ASSERT_TRUE(Play(0));
    EXPECT_EQ(Find("Llave2").Parent(), &trainee.Body());
    EXPECT_EQ(Find("Palanca").Parent(), &trainee.Body());

    // A press during the wait (on a cabin door) does not cut the phase change.
    trainee.StepSeconds(1.0f);
    ASSERT_TRUE(trainee.Operate("PuertaCabina3"));
    trainee.StepSeconds(3.7f);
    EXPECT_EQ(controller->currentPhase, 0);
    trainee.StepSeconds(0.3f);
    EXPECT_EQ(controller->currentPhase, 1);
    EXPECT_EQ(Text("NombreFase"), "Acceso al transformador");
    ASSERT_TRUE(Shows(1, 9, 9, "Apaga el automatico general", BreakerLook::On, nullptr));

    // --- Phase 1: access to the transformer.
    ASSERT_TRUE(Play(1));
    EXPECT_FALSE(controller->light->voltage);
    EXPECT_EQ(Find("LuzTension2").GetComponent<engine::Light>()->color, Color::Red());
    EXPECT_EQ(Find("Llave1").Tag(), "Item");
    EXPECT_EQ(Find("Llave1").Parent(), &Find("CeldaTransformador"));

    trainee.StepSeconds(2.8f);
    EXPECT_EQ(controller->currentPhase, 1);
    trainee.StepSeconds(0.3f);
    EXPECT_EQ(controller->currentPhase, 2);
    EXPECT_EQ(Text("NombreFase"), "Puesta en Servicio");
    ASSERT_TRUE(
        Shows(2, 6, 6, "Cierre del seccionador de la celda de proteccion en cabina 1", BreakerLook::Off,
              "Palanca"));
    EXPECT_TRUE(SameRotation(Find("Comprobador1").Rotation(), Euler(0, 0, 40)));
    EXPECT_TRUE(SameRotation(Find("Comprobador2").Rotation(), Euler(0, 0, 125)));
    EXPECT_TRUE(SameRotation(Find("Comprobador4").Rotation(), Euler(0, 0, 125)));
    // Key 1 stays turned; the gate swings open over its 10 seconds.
    EXPECT_TRUE(SameRotation(Find("Llave1").Rotation(), Euler(90, 90, 90)));
    trainee.StepSeconds(10.2f);
    EXPECT_TRUE(SameRotation(Find("Verja1").Rotation(), Euler(-90, 90, 0)));

    // --- Phase 2: back into service, up to the fuse holders, which it switches on group by group.
    ASSERT_TRUE(Play(2, 9));
    const DesktopStep& fuses = DesktopSteps()[2][9];
    const DesktopStep& before = DesktopSteps()[2][8];
    for (std::size_t group = 0; group < fuses.targets.size(); ++group) {
        ASSERT_TRUE(trainee.Operate(fuses.targets[group]));
        EXPECT_EQ(controller->conexiones, 3 * static_cast<int>(group + 1));
        if (group + 1 < fuses.targets.size()) {
            ASSERT_TRUE(Shows(3, 9, 10, before.text, before.look, nullptr));
        }
    }
    ASSERT_TRUE(Shows(3, 10, 10, fuses.text, fuses.look, nullptr));
    EXPECT_EQ(controller->currentStep, 10);

    EXPECT_EQ(engine.GetLog().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
