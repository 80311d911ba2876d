// Acceptance: the whole desktop exercise played through input only, in the scene of the build list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "scenes/BuildList.h"
#include "src/maneuver_desktop/DetectarClic.h"
#include "src/maneuver_desktop/LightTensionController.h"
#include "support/DesktopTrainee.h"

namespace maniobra {
namespace {

using engine::Color;
using engine::Euler;
using engine::Quat;
using testing_support::DesktopTrainee;

// Where the trainee stands: in front of the low-voltage panel, of the cabins, of the bench, of the cell.
struct Station {
    float x;
    float z;
};
constexpr Station kAtPanel{7.3f, 1.8f};
constexpr Station kAtCabins{3.0f, 1.6f};
constexpr Station kAtBench{0.4f, 1.0f};
constexpr Station kAtCell{6.3f, 1.6f};

const Color kFilling{25 / 255.0f, 200 / 255.0f, 0.0f, 1.0f};
const Color kFull{60 / 255.0f, 147 / 255.0f, 0.0f, 1.0f};

bool Same(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(a, b)) >= 1.0f - 1e-5f;
}

bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

class DesktopWalkthroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.LoadSceneNow("DesktopScene"));
        trainee.Step();
        controller = &engine.ActiveScene().FindComponent<DetectarClic>().Get();
        button = &engine.ActiveScene().Find("AutomaticoGeneral")->GetComponent<engine::Renderer>().Get();
        sceneButtonLook = button->GetMaterial();
    }

    engine::Scene& Scene() { return engine.ActiveScene(); }
    std::string Text(const char* name) { return Scene().Find(name)->GetComponent<engine::TextLabel>()->text; }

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
        if (controller->selectedObject1 != Scene().Find(tool).Raw()) {
            return ::testing::AssertionFailure() << tool << " was not taken";
        }
        if (Text("TextoAviso") != "Herramienta: " + tool) {
            return ::testing::AssertionFailure() << "the prompt reads \"" << Text("TextoAviso") << "\"";
        }
        return ::testing::AssertionSuccess();
    }

    // After a step of `phase` (1 to 3 as on screen) that left `done` of its missions done.
    ::testing::AssertionResult Shows(int phase, int done, int count, const std::string& text,
                                     const engine::MaterialRef& buttonLook) {
        const std::string bar = "BarraFase" + std::to_string(phase);
        const auto& slider = Scene().Find(bar)->GetComponent<engine::Slider>().Get();
        const Color colour =
            Scene().Find("Relleno" + std::to_string(phase))->GetComponent<engine::Image>()->color;
        const std::string counter = std::to_string(done) + "/" + std::to_string(count);
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        bool ok = true;
        const auto fail = [&](const std::string& what) {
            if (ok) result = ::testing::AssertionFailure();
            ok = false;
            result << what << "; ";
        };
        if (Text("TextoMision") != text) fail("mission text \"" + Text("TextoMision") + "\"");
        if (Text("ContadorMisiones") != counter)
            fail("counter " + Text("ContadorMisiones") + ", not " + counter);
        if (slider.value != static_cast<float>(done)) fail("slider at " + std::to_string(slider.value));
        if (!Near(colour, done == count ? kFull : kFilling)) fail("bar colour");
        if (button->GetMaterial() != buttonLook) fail("button look " + button->GetMaterial()->name);
        if (!Text("TextoAviso").empty()) fail("a tool is still shown in hand");
        return result;
    }

    engine::Engine engine{BuildList()};
    DesktopTrainee trainee{engine};
    DetectarClic* controller = nullptr;
    engine::Renderer* button = nullptr;
    engine::MaterialRef sceneButtonLook;
    Station station{0.0f, 0.0f};
};

TEST_F(DesktopWalkthroughTest, TheWholeExerciseThroughInputOnly) {
    const engine::MaterialRef on = controller->materialON;
    const engine::MaterialRef off = controller->materialOFF;
    EXPECT_EQ(Text("TextoMision"), "Abre el Interruptor Automatico General de baja tension");
    EXPECT_EQ(Text("NombreFase"), "Desconexión del Servicio");
    EXPECT_EQ(button->GetMaterial(), sceneButtonLook);  // the scene's own look until the first step

    // --- Phase 0: taking the centre out of service.
    ASSERT_TRUE(Walk(kAtPanel));
    ASSERT_TRUE(trainee.Operate("AutomaticoGeneral"));
    ASSERT_TRUE(Shows(1, 1, 9, "Inserta llave 2 en cabina 4", off));

    ASSERT_TRUE(Walk(kAtBench));
    ASSERT_TRUE(Take("Llave2"));
    ASSERT_TRUE(Walk(kAtCabins));
    ASSERT_TRUE(trainee.Operate("Cerradura4"));
    ASSERT_TRUE(Shows(1, 2, 9, "Abre el seccionador en cabina 4", off));
    EXPECT_EQ(Scene().Find("Llave2")->Parent(), &trainee.Body());

    ASSERT_TRUE(Take("Palanca"));
    ASSERT_TRUE(trainee.Operate("Seccionador4"));
    ASSERT_TRUE(Shows(1, 3, 9, "Puesta a tierra en Cabina 4", off));

    ASSERT_TRUE(Take("Palanca"));
    ASSERT_TRUE(trainee.Operate("Tierra4"));
    ASSERT_TRUE(Shows(1, 4, 9, "Abre el disyuntor en cabina 2", off));

    ASSERT_TRUE(trainee.Operate("Disyuntor2"));
    ASSERT_TRUE(Shows(1, 5, 9, "Inserta llave 2 en Cabina 2", off));

    ASSERT_TRUE(Take("Llave2"));
    ASSERT_TRUE(trainee.Operate("Cerradura2"));
    ASSERT_TRUE(Shows(1, 6, 9, "Abre el seccionador en cabina 2", off));

    ASSERT_TRUE(Take("Palanca"));
    ASSERT_TRUE(trainee.Operate("Seccionador2"));
    ASSERT_TRUE(Shows(1, 7, 9, "Puesta a tierra en cabina 2", off));

    ASSERT_TRUE(Take("Palanca"));
    ASSERT_TRUE(trainee.Operate("Tierra2"));
    ASSERT_TRUE(Shows(1, 8, 9, "Abre el seccionador en cabina 1", off));

    ASSERT_TRUE(Take("Palanca"));
    ASSERT_TRUE(trainee.Operate("Seccionador1"));
    // The phase change shows the breaker switched on again at once.
    ASSERT_TRUE(Shows(1, 9, 9, "ACCESO AL COMPORTAMIENTO DEL TRAFO COMPLETADO", on));

    // A press during the wait (on a cabin door) does not cut the phase change.
    trainee.StepSeconds(1.0f);
    ASSERT_TRUE(trainee.Operate("PuertaCabina3"));
    trainee.StepSeconds(3.7f);
    EXPECT_EQ(controller->currentPhase, 0);
    trainee.StepSeconds(0.3f);
    EXPECT_EQ(controller->currentPhase, 1);
    EXPECT_EQ(Text("NombreFase"), "Acceso al transformador");
    ASSERT_TRUE(Shows(1, 9, 9, "Apaga el automatico general", on));

    // --- Phase 1: access to the transformer.
    ASSERT_TRUE(Walk(kAtPanel));
    ASSERT_TRUE(trainee.Operate("AutomaticoGeneral"));
    ASSERT_TRUE(Shows(2, 1, 6, "Inserta llave 2 en cabina 4", off));

    ASSERT_TRUE(Walk(kAtCabins));
    ASSERT_TRUE(Take("Llave2"));
    ASSERT_TRUE(trainee.Operate("Cerradura4"));
    ASSERT_TRUE(Shows(2, 2, 6, "Abre el seccionador en cabina 4", off));

    ASSERT_TRUE(Take("Palanca"));
    ASSERT_TRUE(trainee.Operate("Seccionador4"));
    ASSERT_TRUE(Shows(2, 3, 6, "Puesta a tierra en Cabina 4", off));

    ASSERT_TRUE(Take("Palanca"));
    ASSERT_TRUE(trainee.Operate("Tierra4"));
    ASSERT_TRUE(Shows(2, 4, 6, "Comprueba la tension en el transformador", off));
    EXPECT_FALSE(controller->light->voltage);

    ASSERT_TRUE(Walk(kAtCell));
    ASSERT_TRUE(trainee.Operate("PanelTension"));
    ASSERT_TRUE(
        Shows(2, 5, 6, "Apertura de la cerradura de la celda del transformador mediante Llave 1", off));
    EXPECT_EQ(Scene().Find("LuzTension2")->GetComponent<engine::Light>()->color, Color::Red());
    EXPECT_EQ(Scene().Find("Llave1")->Tag(), "Item");

    ASSERT_TRUE(Walk(kAtBench));
    ASSERT_TRUE(Take("Llave1"));
    ASSERT_TRUE(Walk(kAtCell));
    ASSERT_TRUE(trainee.Operate("CeldaTransformador"));
    ASSERT_TRUE(Shows(2, 6, 6, "¡¡ Puesta en Servicio !!", off));
    EXPECT_EQ(Scene().Find("Llave1")->Parent(), Scene().Find("CeldaTransformador").Raw());

    trainee.StepSeconds(2.8f);
    EXPECT_EQ(controller->currentPhase, 1);
    trainee.StepSeconds(0.3f);
    EXPECT_EQ(controller->currentPhase, 2);
    EXPECT_EQ(Text("NombreFase"), "Puesta en Servicio");
    ASSERT_TRUE(Shows(2, 6, 6, "Cierre del seccionador de la celda de proteccion en cabina 1", off));
    EXPECT_TRUE(Same(Scene().Find("Comprobador1")->Rotation(), Euler(0, 0, 40)));
    EXPECT_TRUE(Same(Scene().Find("Comprobador2")->Rotation(), Euler(0, 0, 125)));
    EXPECT_TRUE(Same(Scene().Find("Comprobador4")->Rotation(), Euler(0, 0, 125)));
    // Key 1 stays turned; the gate swings open over its 10 seconds.
    EXPECT_TRUE(Same(Scene().Find("Llave1")->Rotation(), Euler(90, 90, 90)));
    trainee.StepSeconds(10.2f);
    EXPECT_TRUE(Same(Scene().Find("Verja1")->Rotation(), Euler(-90, 90, 0)));

    // --- Phase 2: back into service.
    ASSERT_TRUE(Walk(kAtCabins));
    ASSERT_TRUE(Take("Palanca"));
    ASSERT_TRUE(trainee.Operate("Seccionador1"));
    ASSERT_TRUE(Shows(3, 1, 10, "Abre la puesta a toerra de ña celda de la cabina 2", off));

    ASSERT_TRUE(Take("Palanca"));
    ASSERT_TRUE(trainee.Operate("Tierra2"));
    ASSERT_TRUE(Shows(3, 2, 10, "Cierra el seccionador de media tension en cabina 2", off));

    ASSERT_TRUE(Take("Palanca"));
    ASSERT_TRUE(trainee.Operate("Seccionador2"));
    ASSERT_TRUE(Shows(3, 3, 10, "Inserta llave 2 en disyuntor de cabina 2", off));

    ASSERT_TRUE(Take("Llave2"));
    ASSERT_TRUE(trainee.Operate("Cerradura2"));
    ASSERT_TRUE(Shows(3, 4, 10, "Cierra el disyuntor de media tension de la celda en cabina 2", off));

    ASSERT_TRUE(trainee.Operate("Disyuntor2"));
    ASSERT_TRUE(Shows(3, 5, 10, "Àbre la puesta a tierra del seccionador en cabina 4", off));

    ASSERT_TRUE(Take("Palanca"));
    ASSERT_TRUE(trainee.Operate("Tierra4"));
    ASSERT_TRUE(Shows(3, 6, 10, "Cierra el seccionador de media tension en cabina 4", off));

    ASSERT_TRUE(Take("Palanca"));
    ASSERT_TRUE(trainee.Operate("Seccionador4"));
    ASSERT_TRUE(Shows(3, 7, 10, "Inserta llave 2 en interruptor automatico de baja tension del cuadro", off));

    ASSERT_TRUE(Walk(kAtPanel));
    ASSERT_TRUE(Take("Llave2"));
    ASSERT_TRUE(trainee.Operate("CerraduraBajaTension"));
    ASSERT_TRUE(Shows(3, 8, 10, "Cierra el interruptor automatico de baja tension", off));

    ASSERT_TRUE(trainee.Operate("AutomaticoGeneral"));
    const std::string outputs =
        "Conecta paulatinamente todas las salidas del cuadro interior de baja tension";
    ASSERT_TRUE(Shows(3, 9, 10, outputs, on));

    int expected = 0;
    for (const char* base : {"BasePF1_2", "BasePF2_1", "BasePF3_3"}) {
        ASSERT_TRUE(trainee.Operate(base));
        expected += 3;
        EXPECT_EQ(controller->conexiones, expected);
        EXPECT_EQ(Text("TextoMision"), outputs);
    }
    ASSERT_TRUE(trainee.Operate("BasePF4_2"));
    EXPECT_EQ(controller->conexiones, 12);
    ASSERT_TRUE(Shows(3, 10, 10, "Simulación completada :)", on));
    EXPECT_EQ(controller->currentStep, 10);

    EXPECT_EQ(engine.GetLog().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
