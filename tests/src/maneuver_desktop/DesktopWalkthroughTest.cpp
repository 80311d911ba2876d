// Acceptance: the whole desktop exercise played through input only, in the scene of the build list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "src/maneuver_desktop/LightTensionController.h"
#include "support/Compare.h"
#include "support/DesktopSceneTest.h"

namespace maniobra {
namespace {

using engine::Color;
using engine::Euler;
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

enum class Look { On, Off };

// What the prompt calls a tool.
std::string Words(const std::string& tool) {
    if (tool == "Palanca") return "palanca de maniobra";
    if (tool == "Llave1") return "llave de enclavamiento 1";
    if (tool == "Llave2") return "llave de enclavamiento 2";
    return tool;
}

// One step as the trainee does it: walk somewhere, take a tool there, walk on, press on the target; and
// the instruction and the general breaker's look that the screen shows afterwards.
struct Move {
    const Station* walk;
    std::string tool;
    const Station* then;
    std::string target;
    std::string text;
    Look look;
};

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
    // of its `count` missions done.
    ::testing::AssertionResult Shows(int phase, int done, int count, const std::string& text, Look look) {
        const std::string n = std::to_string(phase);
        const float value = Find("BarraFase" + n).GetComponent<engine::Slider>()->value;
        const Color colour = Find("Relleno" + n).GetComponent<engine::Image>()->color;
        const std::string counter = std::to_string(done) + "/" + std::to_string(count);
        const engine::MaterialRef& buttonLook =
            look == Look::On ? controller->materialON : controller->materialOFF;
        std::string wrong;
        if (Text("TextoMision") != text) wrong += "mission text \"" + Text("TextoMision") + "\"; ";
        if (Text("ContadorMisiones") != counter) wrong += "counter " + Text("ContadorMisiones") + "; ";
        if (value != static_cast<float>(done)) wrong += "slider at " + std::to_string(value) + "; ";
        if (!NearColor(colour, done == count ? kFull : kFilling)) wrong += "bar colour; ";
        if (ButtonLook() != buttonLook) wrong += "button look " + ButtonLook()->name + "; ";
        if (!Text("TextoAviso").empty()) wrong += "a tool still shown in hand; ";
        if (wrong.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "expected " << counter << " \"" << text << "\": " << wrong;
    }

    // Plays `moves`, the steps of `phase` from `done` on, checking the screen after each.
    ::testing::AssertionResult Play(int phase, int count, int done, const std::vector<Move>& moves) {
        for (const Move& m : moves) {
            if (m.walk) {
                if (auto walked = Walk(*m.walk); !walked) return walked;
            }
            if (!m.tool.empty()) {
                if (auto taken = Take(m.tool); !taken) return taken;
            }
            if (m.then) {
                if (auto walked = Walk(*m.then); !walked) return walked;
            }
            if (auto operated = trainee.Operate(m.target); !operated) return operated;
            if (auto shown = Shows(phase, ++done, count, m.text, m.look); !shown) return shown;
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
    ASSERT_TRUE(Play(
        1, 9, 0,
        {
            {&kAtPanel, "", nullptr, "AutomaticoGeneral", "Inserta llave 2 en cabina 4", Look::Off},
            {&kAtBench, "Llave2", &kAtCabins, "Cerradura4", "Abre el seccionador en cabina 4", Look::Off},
            {nullptr, "Palanca", nullptr, "Seccionador4", "Puesta a tierra en Cabina 4", Look::Off},
            {nullptr, "Palanca", nullptr, "Tierra4", "Abre el disyuntor en cabina 2", Look::Off},
            {nullptr, "", nullptr, "Disyuntor2", "Inserta llave 2 en Cabina 2", Look::Off},
            {nullptr, "Llave2", nullptr, "Cerradura2", "Abre el seccionador en cabina 2", Look::Off},
            {nullptr, "Palanca", nullptr, "Seccionador2", "Puesta a tierra en cabina 2", Look::Off},
            {nullptr, "Palanca", nullptr, "Tierra2", "Abre el seccionador en cabina 1", Look::Off},
            // The phase change shows the breaker switched on again at once.
            {nullptr, "Palanca", nullptr, "Seccionador1", "ACCESO AL COMPORTAMIENTO DEL TRAFO COMPLETADO",
             Look::On},
        }));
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
    ASSERT_TRUE(Shows(1, 9, 9, "Apaga el automatico general", Look::On));

    // --- Phase 1: access to the transformer.
    ASSERT_TRUE(Play(
        2, 6, 0,
        {
            {&kAtPanel, "", nullptr, "AutomaticoGeneral", "Inserta llave 2 en cabina 4", Look::Off},
            {&kAtCabins, "Llave2", nullptr, "Cerradura4", "Abre el seccionador en cabina 4", Look::Off},
            {nullptr, "Palanca", nullptr, "Seccionador4", "Puesta a tierra en Cabina 4", Look::Off},
            {nullptr, "Palanca", nullptr, "Tierra4", "Comprueba la tension en el transformador", Look::Off},
            {&kAtCell, "", nullptr, "PanelTension",
             "Apertura de la cerradura de la celda del transformador mediante Llave 1", Look::Off},
            {&kAtBench, "Llave1", &kAtCell, "CeldaTransformador", "¡¡ Puesta en Servicio !!", Look::Off},
        }));
    EXPECT_FALSE(controller->light->voltage);
    EXPECT_EQ(Find("LuzTension2").GetComponent<engine::Light>()->color, Color::Red());
    EXPECT_EQ(Find("Llave1").Tag(), "Item");
    EXPECT_EQ(Find("Llave1").Parent(), &Find("CeldaTransformador"));

    trainee.StepSeconds(2.8f);
    EXPECT_EQ(controller->currentPhase, 1);
    trainee.StepSeconds(0.3f);
    EXPECT_EQ(controller->currentPhase, 2);
    EXPECT_EQ(Text("NombreFase"), "Puesta en Servicio");
    ASSERT_TRUE(Shows(2, 6, 6, "Cierre del seccionador de la celda de proteccion en cabina 1", Look::Off));
    EXPECT_TRUE(SameRotation(Find("Comprobador1").Rotation(), Euler(0, 0, 40)));
    EXPECT_TRUE(SameRotation(Find("Comprobador2").Rotation(), Euler(0, 0, 125)));
    EXPECT_TRUE(SameRotation(Find("Comprobador4").Rotation(), Euler(0, 0, 125)));
    // Key 1 stays turned; the gate swings open over its 10 seconds.
    EXPECT_TRUE(SameRotation(Find("Llave1").Rotation(), Euler(90, 90, 90)));
    trainee.StepSeconds(10.2f);
    EXPECT_TRUE(SameRotation(Find("Verja1").Rotation(), Euler(-90, 90, 0)));

    // --- Phase 2: back into service.
    const std::string outputs =
        "Conecta paulatinamente todas las salidas del cuadro interior de baja tension";
    ASSERT_TRUE(Play(3, 10, 0,
                     {
                         {&kAtCabins, "Palanca", nullptr, "Seccionador1",
                          "Abre la puesta a toerra de ña celda de la cabina 2", Look::Off},
                         {nullptr, "Palanca", nullptr, "Tierra2",
                          "Cierra el seccionador de media tension en cabina 2", Look::Off},
                         {nullptr, "Palanca", nullptr, "Seccionador2",
                          "Inserta llave 2 en disyuntor de cabina 2", Look::Off},
                         {nullptr, "Llave2", nullptr, "Cerradura2",
                          "Cierra el disyuntor de media tension de la celda en cabina 2", Look::Off},
                         {nullptr, "", nullptr, "Disyuntor2",
                          "Àbre la puesta a tierra del seccionador en cabina 4", Look::Off},
                         {nullptr, "Palanca", nullptr, "Tierra4",
                          "Cierra el seccionador de media tension en cabina 4", Look::Off},
                         {nullptr, "Palanca", nullptr, "Seccionador4",
                          "Inserta llave 2 en interruptor automatico de baja tension del cuadro", Look::Off},
                         {&kAtPanel, "Llave2", nullptr, "CerraduraBajaTension",
                          "Cierra el interruptor automatico de baja tension", Look::Off},
                         {nullptr, "", nullptr, "AutomaticoGeneral", outputs, Look::On},
                     }));

    int expected = 0;
    for (const char* base : {"BasePF1_2", "BasePF2_1", "BasePF3_3"}) {
        ASSERT_TRUE(trainee.Operate(base));
        expected += 3;
        EXPECT_EQ(controller->conexiones, expected);
        ASSERT_TRUE(Shows(3, 9, 10, outputs, Look::On));
    }
    ASSERT_TRUE(trainee.Operate("BasePF4_2"));
    EXPECT_EQ(controller->conexiones, 12);
    ASSERT_TRUE(Shows(3, 10, 10, "Simulación completada :)", Look::On));
    EXPECT_EQ(controller->currentStep, 10);

    EXPECT_EQ(engine.GetLog().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
