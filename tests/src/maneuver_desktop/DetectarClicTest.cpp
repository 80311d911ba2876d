// The desktop controller's start sequence, dispatch and step handlers, in the desktop scene, played
// through input. Where a case needs a later step, the test sets the phase and step.
#include "src/maneuver_desktop/DetectarClic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "src/maneuver_desktop/interactables/Door.h"
#include "src/maneuver_desktop/interactables/LowTension.h"
#include "src/maneuver_desktop/interactables/WallDoor.h"
#include "support/Compare.h"
#include "support/DesktopSceneTest.h"

namespace maniobra {
namespace {

using engine::Euler;
using engine::Quat;
using engine::SceneObject;
using testing_support::SameRotation;

class DetectarClicTest : public testing_support::DesktopSceneTest {
protected:
    void SetUp() override {
        DesktopSceneTest::SetUp();
        ASSERT_TRUE(trainee.WalkTo(3.0f, 1.6f));
        engine.GetLog().Clear();
    }

    bool Logged(const std::string& line) { return engine.GetLog().Contains(line); }
    void At(int phase, int step) {
        controller->currentPhase = phase;
        controller->currentStep = step;
    }
    // Looks straight up, where there is no ceiling, and presses E.
    void PressOnNothing() {
        const engine::Vec3 eye = trainee.Eye().Object().Position();
        trainee.LookAt(eye + engine::Vec3(0.0f, 50.0f, 0.01f) + trainee.Body().Forward() * 0.1f);
        const engine::Ray ray =
            trainee.Eye().ScreenPointToRay(trainee.Input().MousePosition(), trainee.Input().ScreenSize());
        ASSERT_FALSE(Physics(engine).Raycast(ray.origin, ray.direction));
        trainee.PressE();
    }
};

TEST_F(DetectarClicTest, TheStartSequenceBuildsThePhasesAndSetsBarsAndTexts) {
    ASSERT_EQ(controller->missions.size(), 3u);
    const std::vector<std::size_t> sizes{9, 6, 10};
    const std::vector<engine::Slider*> bars{&*controller->greenBar1rst, &*controller->greenBar2nd,
                                            &*controller->greenBar3rd};
    for (std::size_t phase = 0; phase < 3; ++phase) {
        const auto& list = *controller->missions[phase];
        ASSERT_EQ(list.size(), sizes[phase]);
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->idMision, static_cast<int>(i));
            EXPECT_FALSE(list[i]->completada);
        }
        EXPECT_EQ(bars[phase]->maxValue, static_cast<float>(sizes[phase]));
        EXPECT_EQ(bars[phase]->value, 0.0f);
    }
    EXPECT_EQ(controller->missionsBar2nd->Tag(), "QuestVar2");
    EXPECT_TRUE(controller->automaticState);
    EXPECT_EQ(controller->currentColor, "19C800");
    EXPECT_EQ(controller->fullColor, "3C9300");
    EXPECT_EQ(Text("TextoMision"), "Abre el Interruptor Automatico General de baja tension");
    EXPECT_EQ(Text("NombreFase"), "Desconexión del Servicio");
    EXPECT_EQ(Text("ContadorMisiones"), "0/9");  // the scene's own text, not written at start
}

TEST_F(DetectarClicTest, DoorsAlternateBetweenTheirTwoYaws) {
    struct Case {
        std::string door;
        float first;
        float second;
    };
    for (const Case& c : {Case{"PuertaCabina2", -165.0f, -5.0f}, Case{"PuertaEntrada", -90.0f, 0.0f}}) {
        SCOPED_TRACE(c.door);
        if (c.door == "PuertaEntrada") {
            ASSERT_TRUE(trainee.WalkTo(7.5f, 3.0f));
        }
        for (float yaw : {c.first, c.second, c.first}) {
            ASSERT_TRUE(trainee.Operate(c.door));
            trainee.StepSeconds(10.1f);
            EXPECT_TRUE(SameRotation(Find(c.door).Rotation(), Euler(0.0f, yaw, 0.0f))) << yaw;
        }
        EXPECT_EQ(controller->currentStep, 0);  // the step's handler rejected the door each time
    }
    EXPECT_FALSE(Find("PuertaCabina2").GetComponent<Door>()->estado);
    EXPECT_FALSE(Find("PuertaEntrada").GetComponent<WallDoor>()->estado);
}

TEST_F(DetectarClicTest, APressOnNothingStopsNoRoutine) {
    ASSERT_TRUE(trainee.Operate("PuertaCabina3"));
    trainee.StepSeconds(0.1f);
    PressOnNothing();
    trainee.StepSeconds(10.0f);
    EXPECT_TRUE(SameRotation(Find("PuertaCabina3").Rotation(), Euler(0.0f, -165.0f, 0.0f)));
}

TEST_F(DetectarClicTest, APressOnAWallCutsATurnOfTheLeverWhereItStands) {
    At(0, 2);
    ASSERT_TRUE(trainee.Operate("Palanca"));
    ASSERT_TRUE(trainee.Operate("Seccionador4"));
    ASSERT_EQ(controller->currentStep, 3);
    SceneObject& lever = Find("Palanca");
    ASSERT_TRUE(trainee.AimAt("ParedIzquierda"));
    trainee.PressE();
    const Quat cut = lever.Rotation();
    EXPECT_FALSE(SameRotation(cut, Euler(0.0f, 0.0f, 90.0f)));
    trainee.StepSeconds(11.0f);
    EXPECT_TRUE(SameRotation(lever.Rotation(), cut));
    EXPECT_EQ(controller->currentStep, 3);
    EXPECT_EQ(Text("TextoMision"), "Puesta a tierra en Cabina 4");
}

TEST_F(DetectarClicTest, WrongTagsAndWrongNamesLeaveTheStep) {
    struct Case {
        std::string name;
        int phase;
        int step;
        std::optional<std::string> tool;  // taken with E first
        std::string pointed;
        std::optional<std::string> selected1;
        std::optional<std::string> selected2;
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases{
        {"two-object step without a tool", 0, 1, std::nullopt, "Cerradura4", std::nullopt, std::nullopt, {}},
        {"a door as target", 0, 1, "Llave2", "PuertaCabina3", "Llave2", std::nullopt, {}},
        {"a lock of the wrong cabin",
         0,
         1,
         "Llave2",
         "Cerradura2",
         "Llave2",
         "Cerradura2",
         {"Cerradura2 (SceneObject)", "Completado", "no completado Llave2 Cerradura2"}},
        {"the wrong disconnector",
         0,
         2,
         "Palanca",
         "Seccionador2",
         "Palanca",
         "Seccionador2",
         {"Completado", "Palanca y seccionador"}},
        {"another breaker", 0, 4, std::nullopt, "Disyuntor1", std::nullopt, std::nullopt, {}},
        {"no breaker at the breaker step", 0, 4, std::nullopt, "Tierra4", std::nullopt, std::nullopt, {}},
        {"not the general breaker", 0, 0, std::nullopt, "Disyuntor2", std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(trainee.WalkTo(3.0f, 1.6f));
        At(c.phase, c.step);
        controller->selectedObject1 = {};
        controller->selectedObject2 = {};
        if (c.tool) {
            ASSERT_TRUE(trainee.Operate(*c.tool));
        }
        engine.GetLog().Clear();
        const auto look = ButtonLook();
        ASSERT_TRUE(trainee.Operate(c.pointed));
        EXPECT_EQ(controller->currentPhase, c.phase);
        EXPECT_EQ(controller->currentStep, c.step);
        EXPECT_EQ(ButtonLook(), look);
        const auto name = [](const engine::Ref<SceneObject>& o) {
            return o ? std::optional<std::string>(o->Name()) : std::nullopt;
        };
        EXPECT_EQ(name(controller->selectedObject1), c.selected1);
        EXPECT_EQ(name(controller->selectedObject2), c.selected2);
        for (const std::string& line : c.logged)
            EXPECT_TRUE(Logged(line)) << line;
        if (c.logged.empty()) {
            EXPECT_FALSE(Logged("Completado"));
        }
    }
    // The door of the second case turned.
    EXPECT_FALSE(Find("PuertaCabina3").GetComponent<Door>()->estado);
}

TEST_F(DetectarClicTest, TakingAToolShowsItAndDispatchesNothing) {
    ASSERT_TRUE(trainee.Operate("Llave2"));
    EXPECT_EQ(controller->selectedObject1, &Find("Llave2"));
    EXPECT_EQ(Text("TextoAviso"), "Herramienta: llave de enclavamiento 2");
    EXPECT_EQ(controller->currentStep, 0);
    // Key 1 is no tool before the voltage check: a press on it does not take it.
    ASSERT_TRUE(trainee.Operate("Llave1"));
    EXPECT_EQ(controller->selectedObject1, &Find("Llave2"));
    // Another tool replaces the one in hand.
    ASSERT_TRUE(trainee.Operate("Palanca"));
    EXPECT_EQ(Text("TextoAviso"), "Herramienta: palanca de maniobra");
}

// A lever or key 2 that a mission placed goes on with the trainee, wherever the view turns: with nothing
// chosen, E on the target works the step with the carried tool the step names, and with no other.
TEST_F(DetectarClicTest, ACarriedToolIsInHandForTheStepsThatNameIt) {
    SceneObject& lever = Find("Palanca");
    At(0, 2);
    ASSERT_TRUE(trainee.Operate("Palanca"));
    ASSERT_TRUE(trainee.Operate("Seccionador4"));
    ASSERT_EQ(controller->currentStep, 3);
    ASSERT_EQ(lever.Parent(), &controller->Object());
    EXPECT_FALSE(controller->selectedObject1);
    // The next step is the lever's again: the prompt shows it in hand.
    EXPECT_EQ(Text("TextoAviso"), "Herramienta: palanca de maniobra");

    engine.GetLog().Clear();
    ASSERT_TRUE(trainee.Operate("Tierra4"));
    EXPECT_EQ(controller->currentStep, 4);
    EXPECT_TRUE(Logged("Misión completada: Mision: Puesta a tierra la celda de proteccion de transformador de "
                       "cabina 4."));
    EXPECT_FALSE(controller->selectedObject1);
    EXPECT_FALSE(controller->selectedObject2);
    EXPECT_EQ(Text("TextoAviso"), "");

    // A key step: the carried lever is not chosen for it.
    At(0, 5);
    engine.GetLog().Clear();
    ASSERT_TRUE(trainee.Operate("Cerradura2"));
    EXPECT_EQ(controller->currentStep, 5);
    EXPECT_FALSE(controller->selectedObject1);
    EXPECT_FALSE(Logged("Completado"));
    EXPECT_EQ(Text("TextoAviso"), "");

    // Key 2 taken by pointing at it as before; once placed it rides along too, and the next lever step takes
    // the lever, not the key.
    ASSERT_TRUE(trainee.Operate("Llave2"));
    ASSERT_TRUE(trainee.Operate("Cerradura2"));
    ASSERT_EQ(controller->currentStep, 6);
    ASSERT_EQ(Find("Llave2").Parent(), &controller->Object());
    ASSERT_TRUE(trainee.Operate("Seccionador2"));
    EXPECT_EQ(controller->currentStep, 7);
    EXPECT_TRUE(Logged("Misión completada: Mision: Abre el seccionador en cabina 2"));
}

// A tool chosen by pointing at it stays chosen: a carried one does not replace it.
TEST_F(DetectarClicTest, AToolPointedAtIsChosenOverACarriedOne) {
    At(0, 2);
    ASSERT_TRUE(trainee.Operate("Palanca"));
    ASSERT_TRUE(trainee.Operate("Seccionador4"));
    ASSERT_EQ(controller->currentStep, 3);
    ASSERT_TRUE(trainee.Operate("Llave2"));
    engine.GetLog().Clear();
    ASSERT_TRUE(trainee.Operate("Tierra4"));
    EXPECT_EQ(controller->currentStep, 3);
    EXPECT_EQ(controller->selectedObject1, &Find("Llave2"));
    EXPECT_TRUE(Logged("Completado"));
    EXPECT_EQ(Text("TextoAviso"), "Herramienta: llave de enclavamiento 2");
}

TEST_F(DetectarClicTest, TheGeneralBreakerAtPhaseOneAdvancesByBothNextMissionCalls) {
    At(1, 0);
    ASSERT_TRUE(trainee.WalkTo(7.3f, 1.8f));
    ASSERT_TRUE(trainee.Operate("AutomaticoGeneral"));
    EXPECT_EQ(controller->currentStep, 1);
    EXPECT_EQ(Text("ContadorMisiones"), "1/6");
    EXPECT_EQ(Text("TextoMision"), "Inserta llave 2 en cabina 4");
    EXPECT_EQ(ButtonLook(), controller->materialOFF);
    EXPECT_EQ((*controller->missions[1])[0]->idMision, 2);
    EXPECT_TRUE(Logged("True"));
    EXPECT_TRUE(Logged("Completada 0"));
    // At step 1 (a key step) the button does nothing.
    ASSERT_TRUE(trainee.Operate("AutomaticoGeneral"));
    EXPECT_EQ(controller->currentStep, 1);
    EXPECT_EQ(ButtonLook(), controller->materialOFF);
    EXPECT_FALSE(controller->automaticState);
}

TEST_F(DetectarClicTest, TheVoltageIsClearedAtTheEarthingStepAndCheckedAtTheNext) {
    At(1, 3);
    ASSERT_TRUE(trainee.Operate("Palanca"));
    ASSERT_TRUE(trainee.Operate("Tierra2"));  // the wrong earthing: the step fails, the voltage goes anyway
    EXPECT_EQ(controller->currentStep, 3);
    EXPECT_FALSE(controller->light->voltage);

    // Before the voltage is cleared the check shows green and does not pass.
    controller->light->voltage = true;
    At(1, 4);
    ASSERT_TRUE(trainee.WalkTo(6.3f, 1.6f));
    engine.GetLog().Clear();
    ASSERT_TRUE(trainee.Operate("PanelTension"));
    EXPECT_TRUE(Logged("mision voltage"));
    EXPECT_TRUE(Logged("Check1"));
    EXPECT_TRUE(Logged("cHECK2"));
    EXPECT_EQ(controller->currentStep, 4);
    EXPECT_EQ(Find("LuzTension1").GetComponent<engine::Light>()->color, engine::Color::Green());
    EXPECT_NE(Find("Llave1").Tag(), "Item");

    controller->light->voltage = false;
    engine.GetLog().Clear();
    ASSERT_TRUE(trainee.Operate("PanelTension"));
    EXPECT_TRUE(Logged("mision voltage"));
    EXPECT_EQ(controller->currentStep, 5);
    EXPECT_EQ(Find("LuzTension3").GetComponent<engine::Light>()->color, engine::Color::Red());
    EXPECT_EQ(Find("Llave1").Tag(), "Item");
    EXPECT_FALSE(controller->selectedObject1);
    // "mision voltage" is written at every press at that step, also one on another object.
    At(1, 4);
    engine.GetLog().Clear();
    ASSERT_TRUE(trainee.Operate("CuadroBajaTension"));
    EXPECT_TRUE(Logged("mision voltage"));
    EXPECT_FALSE(Logged("Check1"));
}

TEST_F(DetectarClicTest, TheFuseGroupsCountToTwelveAndOnlyThenComplete) {
    At(2, 9);
    ASSERT_TRUE(trainee.WalkTo(7.3f, 1.8f));
    const std::string before = Text("TextoMision");
    ASSERT_TRUE(trainee.Operate("BasePF1_1"));
    EXPECT_EQ(controller->conexiones, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(Find("BasePF1_" + std::to_string(i)).GetComponent<LowTension>()->power);
    }
    ASSERT_TRUE(trainee.Operate("BasePF1_3"));  // the group is on already
    EXPECT_EQ(controller->conexiones, 3);
    EXPECT_EQ(controller->selectedObject1, &Find("BasePF1_3"));  // not emptied
    ASSERT_TRUE(trainee.Operate("BasePF2_2"));
    ASSERT_TRUE(trainee.Operate("BasePF3_1"));
    EXPECT_EQ(controller->conexiones, 9);
    EXPECT_EQ(controller->currentStep, 9);
    ASSERT_TRUE(trainee.Operate("BasePF4_3"));
    EXPECT_EQ(controller->conexiones, 12);
    EXPECT_EQ(controller->currentStep, 10);
    EXPECT_EQ(Text("TextoMision"), "Simulación completada :)");
    EXPECT_EQ(Text("ContadorMisiones"), "10/10");
    trainee.StepSeconds(10.1f);
    EXPECT_TRUE(SameRotation(Find("BasePF4_1").Rotation(), Euler(-30.0f, 0.0f, 0.0f)));
    // The exercise is over: a press changes nothing.
    ASSERT_TRUE(trainee.Operate("AutomaticoGeneral"));
    EXPECT_EQ(controller->currentStep, 10);
    EXPECT_EQ(Text("TextoMision"), "Simulación completada :)");
}

TEST_F(DetectarClicTest, ACountThatPassesTwelveWithinAGroupNeverCompletes) {
    At(2, 9);
    controller->conexiones = 10;
    ASSERT_TRUE(trainee.WalkTo(7.3f, 1.8f));
    ASSERT_TRUE(trainee.Operate("BasePF2_1"));
    EXPECT_EQ(controller->conexiones, 13);
    EXPECT_EQ(controller->currentStep, 9);
}

// The controller's running routines other than its phase change (here: its turns).
std::size_t TurnsRunning(engine::Engine& engine, const DetectarClic& controller) {
    const std::size_t all = engine.Routines().RunningCount(controller);
    return all - (controller.RoutineRunning(controller.PhaseChange()) ? 1u : 0u);
}

TEST_F(DetectarClicTest, PressesDuringThePhaseChangeStopTheTurnsButNotThePhaseChange) {
    At(0, 8);
    ASSERT_TRUE(trainee.Operate("Palanca"));
    ASSERT_TRUE(trainee.Operate("Seccionador1"));
    ASSERT_EQ(controller->currentStep, 9);
    EXPECT_EQ(TurnsRunning(engine, *controller), 2u);  // the lever and cabin 1's indicator
    EXPECT_EQ(ButtonLook(), controller->materialON);
    // Cabin 1's indicator was set to 0 and turns back toward 40 degrees.
    EXPECT_LT(engine::AngleBetween(Find("Comprobador1").Rotation(), engine::Identity()), 5.0f);
    trainee.StepSeconds(1.0f);
    EXPECT_GT(engine::AngleBetween(Find("Comprobador1").Rotation(), engine::Identity()), 30.0f);
    ASSERT_TRUE(trainee.Operate("Cabina2"));
    EXPECT_EQ(TurnsRunning(engine, *controller), 0u);
    ASSERT_TRUE(trainee.Operate("PuertaCabina1"));  // a new turn, stopped by the closing stop
    trainee.StepSeconds(3.5f);
    EXPECT_EQ(controller->currentPhase, 0);
    EXPECT_EQ(TurnsRunning(engine, *controller), 1u);
    EXPECT_TRUE(controller->RoutineRunning(controller->PhaseChange()));
    trainee.StepSeconds(0.5f);
    EXPECT_FALSE(controller->RoutineRunning(controller->PhaseChange()));
    EXPECT_EQ(controller->currentPhase, 1);
    EXPECT_EQ(controller->currentStep, 0);
    EXPECT_EQ(TurnsRunning(engine, *controller), 0u);
    EXPECT_EQ(Text("TextoMision"), "Apaga el automatico general");
    EXPECT_EQ(Text("ContadorMisiones"), "9/9");
}

TEST_F(DetectarClicTest, APressStopsTheKeyAndGateAnimationButThePhaseChangeDoesNot) {
    At(1, 5);
    Find("Llave1").SetTag("Item");
    ASSERT_TRUE(trainee.WalkTo(6.3f, 1.6f));
    ASSERT_TRUE(trainee.Operate("Llave1"));
    ASSERT_TRUE(trainee.Operate("CeldaTransformador"));
    ASSERT_EQ(controller->currentStep, 6);
    trainee.StepSeconds(3.2f);
    ASSERT_EQ(controller->currentPhase, 2);
    SceneObject& gate = Find("Verja1");
    EXPECT_TRUE(SameRotation(Find("Llave1").Rotation(), Euler(90.0f, 90.0f, 90.0f)));
    trainee.StepSeconds(0.3f);
    // The gate is swinging; a press on a wall stops it where it is.
    EXPECT_FALSE(SameRotation(gate.Rotation(), Euler(-90.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(trainee.AimAt("ParedDerecha"));
    trainee.PressE();
    const Quat cut = gate.Rotation();
    EXPECT_FALSE(SameRotation(cut, Euler(-90.0f, 90.0f, 0.0f)));
    trainee.StepSeconds(10.0f);
    EXPECT_TRUE(SameRotation(gate.Rotation(), cut));
}

}  // namespace
}  // namespace maniobra
