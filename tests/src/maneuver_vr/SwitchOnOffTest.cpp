/*
 * Moves a hand's trigger sphere onto tagged objects and checks what each contact does to the log,
 * the step counter, the parts' rotation, the general breaker's look and the lamps. HandScene
 * builds the objects while TestWorld is constructed, and the fixture's Touch then drives the
 * contacts over two frames. Counter and log add up from touch to touch within a test, so
 * expectations are relative to an earlier reading or to kEnd.
 */
#include "src/maneuver_vr/SwitchOnOff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "support/Compare.h"
#include "support/IdleSequencer.h"

namespace maniobra {
namespace {

using engine::Color;
using engine::Euler;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using testing_support::SameRotation;
using testing_support::TestWorld;

// The idle sequencer rests at this step, so expected counters read as kEnd plus the number of
// advancing touches: three touches of the general breaker give kEnd + 3.
constexpr int kEnd = GameManager::kLastStep;
// Parts stand at y = 5, so a hand waiting at y = -30 overlaps none of them.
const Vec3 kAway{0.0f, -30.0f, 0.0f};
// The switchgear stands turned, so that a turn written as local rotation would end up elsewhere.
const Quat kCabinetTurn = Euler(0.0f, 40.0f, 0.0f);
const Color kLampOff{0.9f, 0.9f, 0.8f, 1.0f};

// A hand with its hand contacts, and one object for each tag the contacts know (and a few they do not),
// each apart from the others, under a turned cabinet.
struct HandScene {
    GameManager* manager = nullptr;
    engine::TextLabel* text = nullptr;
    std::vector<SceneObject*> hands;
    engine::Renderer* breakerLook = nullptr;
    engine::MaterialRef onLook = engine::MakeMaterial("on", Color::Red());
    engine::MaterialRef offLook = engine::MakeMaterial("off", Color::Green());
    std::array<SceneObject*, 3> lamps{};
    SceneObject* cabinet = nullptr;

    // Runs inside TestWorld's constructor. The hand comes last because AddHand reads breakerLook,
    // text, manager and the lamps, which must be set by then.
    void Build(engine::Scene& s) {
        manager = &testing_support::AddIdleSequencer(s);
        text = &manager->missionText.Get();
        cabinet = &s.CreateObject("Cabina");
        cabinet->SetRotation(kCabinetTurn);

        SceneObject& breaker = Part(s, "Automatico", "Automatic");
        breakerLook = &breaker.AddComponent<engine::Renderer>();
        breakerLook->SetMaterial(onLook);
        // The three BasePF objects of a number share one tag, BasePF3 for BasePF3_1 to BasePF3_3,
        // so a touch of one can be seen to turn the whole group.
        for (int n = 1; n <= 4; ++n) {
            const std::string d = std::to_string(n);
            Part(s, "Disyuntor" + d, "Disyuntor" + d);
            Part(s, "PuertaSeccionador" + d, "DoorSec" + d);
            for (int i = 1; i <= 3; ++i)
                Part(s, "BasePF" + d + "_" + std::to_string(i), "BasePF" + d);
        }
        Part(s, "PuertaTierra1", "DoorGrond1");
        Part(s, "PuertaTierra2", "DoorGround2");
        Part(s, "PuertaTierra3", "DoorGround3");
        Part(s, "PuertaTierra4", "DoorGround4");
        Part(s, "PuertaMalEscrita", "DoorGround1");
        Part(s, "Otro", "Untagged");
        Part(s, "Palanca", "Suelo");
        Part(s, "Cerradura4", "Key2.4");
        Part(s, "PuntoTension", "Voltaje");
        for (std::size_t i = 0; i < lamps.size(); ++i) {
            lamps[i] = &s.CreateObject("Luz" + std::to_string(i + 1));
            lamps[i]->AddComponent<engine::Light>(engine::LightKind::Point, kLampOff);
        }
        AddHand(s);
    }

    // Needs the cabinet to exist. The growing object count spaces parts at least 2 units apart
    // along x, well beyond the 0.2 box and the 0.05 hand sphere, so a touch meets one part. No
    // rotation is set, so an untouched part shows the cabinet's turn in world terms.
    SceneObject& Part(engine::Scene& s, const std::string& name, const std::string& tag) {
        SceneObject& part = s.CreateObject(name, cabinet);
        part.SetTag(tag);
        part.SetPosition({static_cast<float>(s.ObjectCount()) * 2.0f, 5.0f, 0.0f});
        part.AddComponent<engine::BoxVolume>(Vec3(0.2f)).isTrigger = true;
        return part;
    }

    // Can also be called once the world runs, as the two-hand test does before stepping once. The
    // number in the name is hands.size() + 1, which gives the Mano1 seen in error lines.
    SwitchOnOff& AddHand(engine::Scene& s) {
        SceneObject& hand = s.CreateObject("Mano" + std::to_string(hands.size() + 1));
        hand.SetPosition(kAway);
        hand.AddComponent<engine::SphereVolume>(0.05f).isTrigger = true;
        auto& touch = hand.AddComponent<SwitchOnOff>();
        touch.materialOFF = offLook;
        touch.automaticRenderer = *breakerLook;
        touch.missionText = *text;
        touch.gameManager = *manager;
        touch.luz = lamps[0];
        touch.luz2 = lamps[1];
        touch.luz3 = lamps[2];
        hands.push_back(&hand);
        return touch;
    }

    SceneObject& Get(const std::string& name) const { return manager->GetScene().Find(name).Get(); }
};

struct SwitchOnOffTest : ::testing::Test {
    // Declared before world: members are initialised in order, and world's constructor already
    // calls Build on this object.
    HandScene scene;
    TestWorld world{[this](engine::Scene& s) { scene.Build(s); }};

    // The hand enters the object's volume for one frame and leaves again.
    void Touch(const std::string& name, std::size_t hand = 0) {
        // Stepping again after moving away ends the overlap, so a second touch of the same object
        // is a new entry, not a continued one.
        scene.hands[hand]->SetPosition(scene.Get(name).Position());
        world.Step();
        scene.hands[hand]->SetPosition(kAway);
        world.Step();
    }
    std::size_t Greetings() {
        const auto& lines = world.engine.GetLog().Lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [](const engine::LogLine& l) {
                return l.level == engine::LogLevel::Info && l.text == "mizu kudasai";
            }));
    }
    void SetUp() override { world.Step(); }
};

TEST_F(SwitchOnOffTest, EveryContactLogsAndOnlyBreakersAndTheVoltageCheckAdvance) {
    struct Row {
        const char* object;
        int advance;
    };
    const Row rows[] = {
        {"Automatico", 1},         {"Disyuntor1", 1},    {"Disyuntor2", 1},    {"Disyuntor3", 1},
        {"Disyuntor4", 1},         {"BasePF1_1", 0},     {"BasePF4_3", 0},     {"PuertaSeccionador1", 0},
        {"PuertaSeccionador4", 0}, {"PuertaTierra1", 0}, {"PuertaTierra3", 0}, {"PuertaMalEscrita", 0},
        {"PuntoTension", 1},       {"Otro", 0},          {"Palanca", 0},       {"Cerradura4", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.object);
        // Read afresh for each row because the counter is never reset; the six advancing rows
        // leave it at kEnd + 6.
        const int before = scene.manager->misionActual;
        const std::size_t greeted = Greetings();
        Touch(row.object);
        EXPECT_EQ(scene.manager->misionActual, before + row.advance);
        EXPECT_EQ(Greetings(), greeted + 1);
    }
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(SwitchOnOffTest, TouchedPartsTurnToTheirKindsTargetInWorldMode) {
    struct Row {
        const char* touched;
        std::vector<std::string> turned;
        Quat target;
    };
    const Quat door = Euler(0.0f, -90.0f, 0.0f);
    const Row rows[] = {
        {"Disyuntor2", {"Disyuntor2"}, Euler(-35.0f, 0.0f, 0.0f)},
        {"BasePF3_2", {"BasePF3_1", "BasePF3_2", "BasePF3_3"}, Euler(-30.0f, 0.0f, 0.0f)},
        {"PuertaSeccionador3", {"PuertaSeccionador3"}, door},
        // Cabin 1's earthing door is tagged without the u; the spelling of the others matches nothing.
        {"PuertaTierra1", {"PuertaTierra1"}, door},
        {"PuertaTierra4", {"PuertaTierra4"}, door},
        {"PuertaMalEscrita", {}, door},
    };
    // Targets are collected first and checked after all touches, so turns that overlap in time
    // must not disturb one another.
    std::vector<std::pair<std::string, Quat>> expected;
    for (const Row& row : rows) {
        Touch(row.touched);
        for (const std::string& name : row.turned)
            expected.emplace_back(name, row.target);
    }
    EXPECT_EQ(scene.text->text, "Simulación terminada");

    // Under the turned cabinet, a local-mode turn would head 40 degrees off by now.
    world.StepSeconds(2.0f);
    // After 2 seconds a turn need only be within 1 degree of its target; the full match is asked
    // for after 10.2 seconds in all.
    for (const auto& [name, target] : expected) {
        EXPECT_LT(engine::AngleBetween(scene.Get(name).Rotation(), target), 1.0f) << name;
    }
    world.StepSeconds(8.2f);
    for (const auto& [name, target] : expected)
        EXPECT_TRUE(SameRotation(scene.Get(name).Rotation(), target)) << name;
    // Parts with other numbers than the touched ones, and the door whose tag matches nothing,
    // still have the cabinet's rotation.
    for (const char* still : {"Disyuntor1", "BasePF1_1", "BasePF4_2", "PuertaSeccionador1", "PuertaTierra2",
                              "PuertaMalEscrita"}) {
        EXPECT_TRUE(SameRotation(scene.Get(still).Rotation(), kCabinetTurn)) << still;
    }
}

TEST_F(SwitchOnOffTest, EachHandGivesTheGeneralBreakerItsOffLookOnceAndEveryTouchAdvances) {
    scene.AddHand(world.Scene());
    world.Step();
    const auto touch = [&](std::size_t hand) {
        // Switching the renderer off first shows that the touch itself enables it, also when the
        // material is left alone.
        scene.breakerLook->SetEnabled(false);
        Touch("Automatico", hand);
        EXPECT_TRUE(scene.breakerLook->Enabled());
    };
    touch(0);
    EXPECT_EQ(scene.breakerLook->GetMaterial(), scene.offLook);
    // With the on look restored, a second change by the same hand would show.
    scene.breakerLook->SetMaterial(scene.onLook);
    touch(0);
    EXPECT_EQ(scene.breakerLook->GetMaterial(), scene.onLook) << "the first hand changed the look again";
    touch(1);
    EXPECT_EQ(scene.breakerLook->GetMaterial(), scene.offLook)
        << "the second hand has a first touch of its own";
    EXPECT_EQ(scene.manager->misionActual, kEnd + 3);
}

TEST_F(SwitchOnOffTest, TheVoltageCheckTurnsTheLampsRedInOrderAndAdvances) {
    Touch("PuntoTension");
    for (SceneObject* lamp : scene.lamps)
        EXPECT_EQ(lamp->GetComponent<engine::Light>()->color, Color::Red());
    EXPECT_EQ(scene.manager->misionActual, kEnd + 1);

    // A second lamp without its light: the first is red already, the third is not reached, no advance.
    for (SceneObject* lamp : scene.lamps)
        lamp->GetComponent<engine::Light>()->color = kLampOff;
    // The lamp object stays and just its light goes, so the hand's luz2 still refers to a live
    // object and the failure comes from looking for its light.
    world.Scene().Destroy(scene.lamps[1]->GetComponent<engine::Light>().Get());
    world.Step();
    Touch("PuntoTension");
    EXPECT_EQ(scene.lamps[0]->GetComponent<engine::Light>()->color, Color::Red());
    EXPECT_EQ(scene.lamps[2]->GetComponent<engine::Light>()->color, kLampOff);
    EXPECT_EQ(scene.manager->misionActual, kEnd + 1);
    EXPECT_EQ(world.Log().ErrorCount(), 1u);
}

TEST_F(SwitchOnOffTest, AMissingRendererStopsAGeneralBreakerTouchAfterTheLogLine) {
    // The log line comes before the renderer is used, so one greeting is expected, yet the counter
    // stays at kEnd because the failure ends the handler before it advances.
    scene.hands[0]->GetComponent<SwitchOnOff>()->automaticRenderer = nullptr;
    Touch("Automatico");
    EXPECT_EQ(Greetings(), 1u);
    EXPECT_EQ(scene.manager->misionActual, kEnd);
    ASSERT_EQ(world.Log().ErrorCount(), 1u);
    EXPECT_EQ(world.Log().Lines().back().text, "Mano1/SwitchOnOff: empty reference to Renderer");
}

}  // namespace
}  // namespace maniobra
