// The mission classes: name match, placement and log lines, grouped by shape.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "src/maneuver_desktop/DetectarClic.h"
#include "src/maneuver_desktop/LightTensionController.h"
#include "src/maneuver_desktop/missions/ActiveAutomaticMission.h"
#include "src/maneuver_desktop/missions/CheckVoltageMission.h"
#include "src/maneuver_desktop/missions/CloseGroundMission.h"
#include "src/maneuver_desktop/missions/CloseSwitchMission.h"
#include "src/maneuver_desktop/missions/DisactiveAutomaticMission.h"
#include "src/maneuver_desktop/missions/KeyMission.h"
#include "src/maneuver_desktop/missions/KeyTransformerMission.h"
#include "src/maneuver_desktop/missions/MisionAutomaticoGeneral.h"
#include "src/maneuver_desktop/missions/MisionDisyuntor.h"
#include "src/maneuver_desktop/missions/MisionLlave.h"
#include "src/maneuver_desktop/missions/MisionPuestaTierra.h"
#include "src/maneuver_desktop/missions/MisionSeccionadorLinea.h"
#include "src/maneuver_desktop/missions/OpenGroundMission.h"
#include "src/maneuver_desktop/missions/OpenSwitchMission.h"
#include "src/maneuver_desktop/missions/TurnOnVoltage.h"
#include "support/Compare.h"

namespace maniobra {
namespace {

using engine::Euler;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using testing_support::NearPoint;
using testing_support::SameRotation;
using testing_support::TestWorld;

// The trainee's object with the controller (turned and moved, so that keeping world poses shows), the
// targets with their placement points (moved and turned too), the tools with bodies. No frame is run:
// the missions are called directly.
struct MissionScene : ::testing::Test {
    // Declared before world because members initialise in declaration order: the nullptr is in
    // place before the builder lambda writes the real pointer through the captured this.
    SceneObject* trainee = nullptr;
    TestWorld world{[this](engine::Scene& s) {
        trainee = &s.CreateObject("Jugador");
        trainee->SetPosition({1.0f, 0.0f, 2.0f});
        trainee->SetRotation(Euler(0.0f, 30.0f, 0.0f));
        trainee->AddComponent<DetectarClic>();
        // All nine targets share one pose, so the expected placement is the same whichever one a
        // mission uses. Which target was accepted shows in completada, the log lines and the
        // parent.
        for (const char* name : {"Cerradura4", "Cerradura2", "CeldaTransformador", "Seccionador4",
                                 "Seccionador2", "Tierra4", "Tierra2", "Disyuntor2", "Disyuntor1"}) {
            SceneObject& target = s.CreateObject(name);
            target.SetPosition({3.0f, 1.2f, -0.5f});
            target.SetRotation(Euler(0.0f, 0.0f, 10.0f));
            // With the target rolled 10 degrees, the point's local (0.1, 0, 0.05) lands at about
            // (3.098, 1.217, -0.45) in the world. A mission that added the local offset without
            // the target's rotation would miss it.
            SceneObject& point = s.CreateObject(std::string("Punto") + name, &target);
            point.SetLocalPosition({0.1f, 0.0f, 0.05f});
            point.SetLocalRotation(Euler(0.0f, 15.0f, 0.0f));
        }
        // "Palanca" and "palanca" differ only in the case of the first letter; the second one is
        // there to show that tool names are matched case-sensitively.
        for (const char* name : {"Palanca", "palanca", "Llave2", "Llave1"}) {
            SceneObject& tool = s.CreateObject(name);
            tool.SetPosition({-1.0f, 0.8f, 1.0f});
            tool.AddComponent<engine::BoxVolume>(Vec3(0.1f));
            // The body starts non-kinematic, so a true result from Kinematic() can only come from
            // a mission, and a false one shows that the mission left the body alone.
            tool.AddComponent<engine::RigidBody>();
        }
        SceneObject& panel = s.CreateObject("PanelTension");
        panel.AddComponent<LightTensionController>();
        // The lights hang under the panel because its controller gathers its list of lights when
        // it starts. A test that reads their colours must therefore run one step first.
        for (int i = 0; i < 2; ++i) {
            s.CreateObject("Luz" + std::to_string(i), &panel).AddComponent<engine::Light>();
        }
    }};

    engine::Log& Log() { return world.Log(); }
    Ref<SceneObject> Find(const std::string& name) { return world.Scene().Find(name); }
    // Relies on the placement point being the first child, created with the target. Some missions
    // parent a tool to the target as well, so the point has to keep index 0 for this to hold
    // afterwards.
    SceneObject& Point(const std::string& target) { return Find(target)->Child(0); }
    bool Kinematic(const std::string& tool) {
        return Find(tool)->GetComponent<engine::RigidBody>()->IsKinematic();
    }
    // Returns the text of the lines in the order written. Tests compare the whole list, so an
    // extra, missing or reordered line fails too; clear the log before the call under test.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& line : Log().Lines())
            out.push_back(line.text);
        return out;
    }
};

// One row of the lever table. The four lever missions differ in their part, first log line, offset
// and angle, and both lever tests run over the same rows.
struct LeverCase {
    std::string name;
    // A factory rather than a mission, because the log belongs to the fixture and each check needs
    // a fresh mission with completada still at its initial value.
    std::function<std::unique_ptr<MISION>(engine::Log&)> make;
    std::string target;
    // Written before the names are compared, so it appears on a failed check as well as on a
    // successful one.
    std::string firstLine;
    // Added along the world axes to the point's world position, not along the point's own turned
    // axes. For OpenSwitch, z goes from -0.45 to -0.25.
    Vec3 offset;
    // World roll about z in degrees. It replaces the point's rotation instead of adding to it: the
    // 10 and 15 degree turns of target and point must not show in the lever.
    float angle;
};

std::vector<LeverCase> LeverCases() {
    return {
        {"OpenSwitch",
         [](engine::Log& l) {
             // The last name is the indicator that GetComprobador() hands back; the two before it
             // are the tool and the part that the mission compares with the objects it is given.
             return std::make_unique<OpenSwitchMission>(l, 2, "abre", "Palanca", "Seccionador4",
                                                        "Comprobador4");
         },
         "Seccionador4",
         "Palanca y seccionador",
         {0, 0, 0.2f},
         -45.0f},
        {"OpenGround",
         [](engine::Log& l) {
             return std::make_unique<OpenGroundMission>(l, 1, "quita tierra", "Palanca", "Tierra4",
                                                        "Comprobador4");
         },
         "Tierra4",
         "Palanca y seccionador",
         {0, 0, 0.1f},
         -45.0f},
        {"CloseSwitch",
         [](engine::Log& l) {
             return std::make_unique<CloseSwitchMission>(l, 0, "cierra", "Palanca", "Seccionador4",
                                                         "Comprobador4");
         },
         "Seccionador4",
         "Mision Mecanismo comprobante true",
         {0, 0, 0.3f},
         75.0f},
        {"CloseGround",
         [](engine::Log& l) {
             return std::make_unique<CloseGroundMission>(l, 3, "pon tierra", "Palanca", "Tierra4",
                                                         "Comprobador4");
         },
         "Tierra4",
         "Mision Mecanismo comprobante true",
         {0, 0, 0},
         75.0f},
    };
}

TEST_F(MissionScene, LeverMissionsPlaceTheLeverAtTheirOffsetAndTurnAndHandItToTheTrainee) {
    for (const LeverCase& c : LeverCases()) {
        SCOPED_TRACE(c.name);
        Log().Clear();
        SceneObject& lever = *Find("Palanca");
        // The same lever serves all four rows, and each success leaves it parented to the trainee,
        // scaled to 0.18 and kinematic. Without this reset, a mission that skipped one of those
        // steps would pass on the previous row's result.
        lever.SetParent(nullptr);
        lever.SetPosition({-1.0f, 0.8f, 1.0f});
        lever.SetLocalScale(Vec3(1.0f));
        lever.GetComponent<engine::RigidBody>()->SetKinematic(false);
        auto mission = c.make(Log());
        mission->CheckMission(lever, Find(c.target));
        EXPECT_TRUE(mission->completada);
        // The order matters: first the line of the name check, then the placement, then the
        // completion.
        EXPECT_EQ(Lines(), (std::vector<std::string>{c.firstLine, "Transform",
                                                     "Misión completada: " + mission->descripcion}));
        EXPECT_EQ(lever.Parent(), trainee);
        // The trainee is moved and turned, so this holds only if parenting keeps the world pose.
        // For CloseSwitch the expected z is -0.45 + 0.3 = -0.15.
        EXPECT_TRUE(NearPoint(lever.Position(), Point(c.target).Position() + c.offset));
        EXPECT_TRUE(SameRotation(lever.Rotation(), Euler(0.0f, 0.0f, c.angle)));
        EXPECT_TRUE(NearPoint(lever.LocalScale(), Vec3(0.18f)));
        // A kinematic body is not driven by gravity or contacts, so the lever stays where it was
        // put and can follow its new parent.
        EXPECT_TRUE(Kinematic("Palanca"));
        EXPECT_EQ(mission->GetComprobador(), "Comprobador4");
    }
}

TEST_F(MissionScene, LeverMissionsFailOnAnotherPartOrALeverNamedInAnotherCase) {
    for (const LeverCase& c : LeverCases()) {
        SCOPED_TRACE(c.name);
        // The other part is of the same kind as the right one, so only the cabin number at the end
        // of the name tells them apart.
        const std::string otherPart = c.target == "Tierra4" ? "Tierra2" : "Seccionador2";
        // Each pair breaks one condition only: the right lever on the wrong part, then the wrongly
        // cased lever on the right part.
        for (const auto& [tool, target] :
             {std::pair{std::string("Palanca"), otherPart}, std::pair{std::string("palanca"), c.target}}) {
            Log().Clear();
            const Vec3 before = Find(tool)->Position();
            auto mission = c.make(Log());
            mission->completada = true;  // a failed check clears an earlier success
            mission->CheckMission(Find(tool), Find(target));
            EXPECT_FALSE(mission->completada);
            EXPECT_EQ(Lines(), (std::vector<std::string>{c.firstLine}));
            // Exact equality instead of NearPoint: a failed check must not write the position at
            // all.
            EXPECT_EQ(Find(tool)->Position(), before);
        }
        Log().Clear();
        auto mission = c.make(Log());
        // An empty tool reference counts as a mismatch and must not be dereferenced.
        mission->CheckMission({}, Find(c.target));
        EXPECT_FALSE(mission->completada);
    }
}

TEST_F(MissionScene, KeyMissionsPutTheKeyInTheLock) {
    struct Case {
        std::string name;
        std::unique_ptr<MISION> mission;
        std::string key;
        std::string lock;
        std::vector<std::string> lines;
        // Where the key ends up: KeyMission hands it to the trainee, who carries it on, while
        // KeyTransformerMission leaves it in the cell.
        SceneObject* parent;
        Vec3 scale;
    };
    Case cases[] = {
        {"KeyMission",
         std::make_unique<KeyMission>(Log(), 1, "llave 2", "Llave2", "Cerradura4"),
         "Llave2",
         "Cerradura4",
         {"Transform", "Misión completada: llave 2"},
         trainee,
         {0.15f, 0.18f, 0.18f}},
        {"KeyTransformerMission",
         std::make_unique<KeyTransformerMission>(Log(), 5, "llave 1", "Llave1", "CeldaTransformador"),
         "Llave1",
         "CeldaTransformador",
         {"Misión completada: llave 1"},
         Find("CeldaTransformador").Raw(),
         {0.15f, 0.08f, 0.08f}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log().Clear();
        c.mission->CheckMission(Find(c.key), Find(c.lock));
        EXPECT_TRUE(c.mission->completada);
        EXPECT_EQ(Lines(), c.lines);
        SceneObject& key = *Find(c.key);
        EXPECT_EQ(key.Parent(), c.parent);
        // Unlike the lever, the key takes the point's pose as it is, rotation included and with no
        // offset.
        EXPECT_TRUE(NearPoint(key.Position(), Point(c.lock).Position()));
        EXPECT_TRUE(SameRotation(key.Rotation(), Point(c.lock).Rotation()));
        EXPECT_TRUE(NearPoint(key.LocalScale(), c.scale));
        EXPECT_TRUE(Kinematic(c.key));
        EXPECT_EQ(c.mission->GetComprobador(), "");

        // Given the wrong key, the line names both objects and the mission is incomplete again.
        Log().Clear();
        // Each case uses the other case's key as the wrong one. In the second round Llave2 is
        // already on the trainee, which makes no difference since the names decide.
        const std::string other = c.key == "Llave2" ? "Llave1" : "Llave2";
        c.mission->CheckMission(Find(other), Find(c.lock));
        EXPECT_FALSE(c.mission->completada);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"no completado " + other + " " + c.lock}));
    }
}

TEST_F(MissionScene, BreakerMissionMatchesOnlyItsBreakerAndIgnoresTheSecondObject) {
    MisionDisyuntor mission(Log(), 4, "disyuntor", "Disyuntor2");
    mission.CheckMission(Find("Disyuntor2"), {});
    EXPECT_TRUE(mission.completada);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Transform Disyuntor", "Misión completada: disyuntor"}));
    for (const Ref<SceneObject>& pointed : {Find("Disyuntor1"), Ref<SceneObject>()}) {
        Log().Clear();
        // The right breaker is passed as the second object to show that it cannot make up for a
        // wrong or empty first one. The mission is still complete from the call above, so the
        // first round also shows that a mismatch clears it, silently.
        mission.CheckMission(pointed, Find("Disyuntor2"));
        EXPECT_FALSE(mission.completada);
        EXPECT_TRUE(Lines().empty());
    }
    EXPECT_EQ(mission.GetComprobador(), "");
}

TEST_F(MissionScene, VoltageCheckColoursTheLightsAndCompletesOnlyWithoutVoltage) {
    world.Step();  // the indicator's start: its lights list
    Log().Clear();
    auto& indicator = *Find("PanelTension")->GetComponent<LightTensionController>();
    CheckVoltageMission mission(Log(), 4, "tension", "Voltage");
    // Without an indicator on the pointed object the check ends before its log line and before
    // touching completada.
    mission.CheckMission(Find("Disyuntor2"), {});  // no indicator there
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(mission.completada);

    // The voltage is on from the start, so this first check turns the lights green and does not
    // complete.
    mission.CheckMission(Find("PanelTension"), {});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"cHECK2"}));
    EXPECT_FALSE(mission.completada);
    EXPECT_EQ(Find("Luz0")->GetComponent<engine::Light>()->color, engine::Color::Green());

    Log().Clear();
    indicator.voltage = false;
    mission.CheckMission(Find("PanelTension"), {});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"cHECK2", "Misión completada: tension"}));
    EXPECT_TRUE(mission.completada);
    EXPECT_EQ(Find("Luz1")->GetComponent<engine::Light>()->color, engine::Color::Red());
    // Nothing clears it again.
    indicator.voltage = true;
    // Here completion is kept, unlike in the missions that match names, where a later failed check
    // resets completada.
    mission.CheckMission(Find("PanelTension"), {});
    EXPECT_TRUE(mission.completada);
    EXPECT_EQ(mission.GetComprobador(), "");
}

// These missions have no condition: both references are empty, and the check must still complete
// without dereferencing them.
TEST_F(MissionScene, TheFourAlwaysCompleteMissionsCompleteWithNothing) {
    std::unique_ptr<MISION> missions[] = {
        std::make_unique<DisactiveAutomaticMission>(Log(), 0, "apaga"),
        std::make_unique<ActiveAutomaticMission>(Log(), 8, "enciende"),
        std::make_unique<TurnOnVoltage>(Log(), 9, "salidas"),
        std::make_unique<MisionAutomaticoGeneral>(Log(), 0, "antigua"),
    };
    for (auto& mission : missions) {
        Log().Clear();
        mission->CheckMission({}, {});
        EXPECT_TRUE(mission->completada);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"Misión completada: " + mission->descripcion}));
        EXPECT_EQ(mission->GetComprobador(), "");
    }
}

TEST_F(MissionScene, OlderVariantsParentTheToolToTheTargetOnly) {
    MisionLlave llave(Log(), 0, "llave", "Llave2", "Cerradura2");
    llave.CheckMission(Find("Llave2"), Find("Cerradura2"));
    EXPECT_TRUE(llave.completada);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Transform", "Misión completada: llave"}));
    EXPECT_EQ(Find("Llave2")->Parent(), Find("Cerradura2").Raw());
    // Measured from the target itself, not from its placement point: z goes from -0.5 to -3.5.
    EXPECT_TRUE(NearPoint(Find("Llave2")->Position(), Find("Cerradura2")->Position() + Vec3(0, 0, -3)));
    EXPECT_TRUE(SameRotation(Find("Llave2")->Rotation(), Euler(90, 0, 0)));
    EXPECT_FALSE(Kinematic("Llave2"));
    Log().Clear();
    // The wrong key clears completada without a log line, whereas KeyMission writes "no
    // completado" with both names.
    llave.CheckMission(Find("Llave1"), Find("Cerradura2"));
    EXPECT_FALSE(llave.completada);
    EXPECT_TRUE(Lines().empty());

    MisionPuestaTierra tierra(Log(), 0, "tierra", "Palanca", "Tierra2");
    MisionSeccionadorLinea seccionador(Log(), 0, "seccionador", "Palanca", "Seccionador2");
    // The lever is not reset between the two rounds; the second mission has to move it from
    // Tierra2 to Seccionador2, which the parent check below confirms.
    for (auto [mission, part] : {std::pair<MISION*, std::string>{&tierra, "Tierra2"},
                                 std::pair<MISION*, std::string>{&seccionador, "Seccionador2"}}) {
        Log().Clear();
        mission->CheckMission(Find("Palanca"), Find(part));
        EXPECT_TRUE(mission->completada);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"Mision Mecanismo comprobante true", "Transform",
                                                     "Misión completada: " + mission->descripcion}));
        EXPECT_EQ(Find("Palanca")->Parent(), Find(part).Raw());
        Log().Clear();
        mission->CheckMission(Find("Llave1"), Find(part));
        EXPECT_FALSE(mission->completada);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"Mision Mecanismo comprobante true"}));
    }
}

// NextMission() returns the number as it was before the call and raises it afterwards, if the
// mission is complete.
TEST(NextMissionTest, ReturnsTheNumberAndRaisesItOnlyWhenComplete) {
    engine::Log log;
    DisactiveAutomaticMission mission(log, 3, "apaga");
    EXPECT_EQ(mission.NextMission(), 3);
    EXPECT_EQ(mission.NextMission(), 3);
    EXPECT_EQ(mission.idMision, 3);
    mission.CheckMission({}, {});
    EXPECT_EQ(mission.NextMission(), 3);
    EXPECT_EQ(mission.idMision, 4);
    // Completion is not used up by a call, so each further call raises the number again: 3 becomes
    // 4, then 5. The controller's phase 1 breaker step shows the same effect, where two calls take
    // a mission from 0 to 2.
    EXPECT_EQ(mission.NextMission(), 4);
    EXPECT_EQ(mission.idMision, 5);
}

}  // namespace
}  // namespace maniobra
