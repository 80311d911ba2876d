// The head-mounted maneuver exercise in the window, with the keyboard and the mouse standing in for the
// headset and the controllers: the whole maneuver, a dropped tool, and input a person may give by mistake.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "HeadsetTrainee.h"
#include "WindowFixture.h"
#include "engine/physics/RigidBody.h"
#include "engine/xr/GrabInteractor.h"
#include "scenes/BuildList.h"
#include "scenes/DesktopScene.h"
#include "src/maneuver_vr/GameManager.h"
#include "support/StepTable.h"

namespace maniobra {
namespace {

using engine::DeviceStandIn;
using engine::SceneObject;
using engine::Vec3;
using testing_support::DrawnWorld;
using testing_support::HeadsetTrainee;
using testing_support::Keep;
using testing_support::Steps;
using testing_support::TargetNamed;
using testing_support::ToolFor;

class OfflineSceneWindowTest : public ::testing::Test {
protected:
    OfflineSceneWindowTest() : drawn("OfflineScene", HeadsetBuildAndTheDesktopScene()), trainee(drawn) {
        trainee.Frames(3);
    }
    // The scene starts on its main menu: "Jugar", pressed with the menu rig's hand ray and trigger.
    void SetUp() override {
        ASSERT_TRUE(trainee.PressButton(Object("BotonJugar").Position()));
        ASSERT_TRUE(drawn.Scene().Find("Jugador")) << "in the exercise";
        ASSERT_EQ(trainee.Eye().Name(), "CamaraPrincipal");
    }
    // The head-mounted build, and the desktop scene (of the other build) to show a scene without a rig.
    static engine::SceneList HeadsetBuildAndTheDesktopScene() {
        engine::SceneList list = BuildList(Build::Headset);
        list.Add("DesktopScene", BuildDesktopScene);
        return list;
    }

    SceneObject& Object(const char* name) { return drawn.Scene().Find(name).Get(); }
    GameManager& Manager() { return drawn.Scene().FindComponent<GameManager>().Get(); }
    const std::string& MissionText() { return Manager().missionText->text; }
    bool Holds(const SceneObject& tool) {
        return trainee.ActiveHand().GetComponent<engine::GrabInteractor>()->Held() ==
               tool.GetComponent<engine::Grabbable>();
    }
    // The tool's home: where the floor sends it, on the bench.
    bool AtHome(const SceneObject& tool) {
        const Vec3 offBench = tool.Position() - Object("BancoHerramientas").Position();
        return std::abs(offBench.x) < 0.3f && std::abs(offBench.z) < 0.3f && offBench.y > 0.14f &&
               offBench.y < 0.3f;
    }

    // Walks to the tool where it lies (on the bench, or on the floor where it bounced off it), puts the hand
    // on it and grips; the hand then comes back to its low place in the view, the tool in it.
    bool Take(SceneObject& tool) {
        const auto resting = [&] {
            return glm::length(tool.GetComponent<engine::RigidBody>()->Velocity()) < 0.02f;
        };
        bool faced = false;
        bool reached = false;
        // A tool sent home may still be settling on the bench, or sliding off it: then it is gone from where
        // the trainee reached for, and the trainee tries again.
        for (int attempt = 0; attempt < 3 && !reached; ++attempt) {
            for (int still = 0, i = 0; still < 10 && i < 300; ++i) {
                still = resting() ? still + 1 : 0;
                trainee.Frame();
            }
            faced = trainee.StandBefore(tool.Position(), tool.Position().y < 0.25f ? 0.25f : 0.45f);
            reached = faced && trainee.ReachWithHand(tool.Position());
        }
        trainee.Grip(true);
        trainee.Withdraw();
        const bool held = Holds(tool);
        if (!held) {
            ADD_FAILURE() << tool.Name() << (faced ? reached ? " not held" : " not reached" : " not faced")
                          << ", hand " << glm::distance(tool.Position(), trainee.ActiveHand().Position())
                          << " away, tool at " << tool.Position().x << " " << tool.Position().y << " "
                          << tool.Position().z;
            Keep(trainee.Frame(), "sin-tomar-" + tool.Name());
        }
        return held;
    }
    // Carries the held tool until its end is in `target`, or `done`; lets go, steps back and waits for the
    // tool to come home. With `shot`, keeps a screenshot while the tool is still in the hand.
    bool CarryInto(SceneObject& tool, const SceneObject& target, const std::function<bool()>& done,
                   const std::string& shot = "") {
        const bool faced = trainee.StandBefore(target.Position(), 0.5f);
        EXPECT_TRUE(faced) << target.Name() << " not faced";
        if (!shot.empty()) Keep(trainee.Frame(), shot + "-llevando");
        const bool reached = faced && trainee.Reach(
                                          target.Position(), [&] { return tool.Position(); }, done);
        EXPECT_TRUE(reached) << tool.Name() << " not carried into " << target.Name() << ", it is "
                             << glm::distance(tool.Position(), target.Position()) << " away";
        if (!shot.empty()) Keep(trainee.Frame(), shot + "-metida");
        trainee.Grip(false);
        trainee.Withdraw();
        const bool home = trainee.WaitUntil([&] { return AtHome(tool); }, 3.0f);
        EXPECT_TRUE(home) << tool.Name() << " did not come home";
        return faced && reached && home;
    }

    // Works the step table's element `name`: with its tool carried into it, or by touching it.
    void Operate(const char* name, const std::function<bool()>& done, const std::string& shot = "") {
        SceneObject& element = (Manager().*TargetNamed(name).field).Get();
        if (const char* toolName = ToolFor(element.Tag())) {
            SceneObject& tool = Object(toolName);
            ASSERT_TRUE(Take(tool)) << toolName << " not taken";
            CarryInto(tool, element, done, shot);
        } else {
            EXPECT_TRUE(trainee.StandBefore(element.Position(), 0.5f)) << name << " not faced";
            EXPECT_TRUE(trainee.ReachWithHand(element.Position(), done)) << name << " not reached";
            if (!shot.empty()) Keep(trainee.Frame(), shot);
            trainee.Withdraw();
        }
    }

    DrawnWorld drawn;
    HeadsetTrainee trainee;
};

TEST_F(OfflineSceneWindowTest, StandsInForTheHeadsetOnlyWithAHeadMountedRig) {
    EXPECT_TRUE(trainee.Devices().On());
    EXPECT_TRUE(drawn.Engine().GetInput().CursorLocked());
    // The mouse turns the head; with the right button held it moves the hand, and the head stays.
    const float yaw = trainee.Devices().HeadYaw();
    testing_support::PushMotion(100, 0);
    trainee.Frame();
    EXPECT_NEAR(trainee.Devices().HeadYaw(), yaw + 100 * DeviceStandIn::kHeadDegreesPerPixel, 1e-3f);
    const Vec3 hand = trainee.ActiveHand().Position();
    testing_support::PushButton(SDL_BUTTON_RIGHT, true);
    testing_support::PushMotion(-50, 30);
    testing_support::PushWheel(3);
    trainee.Frame();
    EXPECT_NEAR(trainee.Devices().HeadYaw(), yaw + 100 * DeviceStandIn::kHeadDegreesPerPixel, 1e-3f);
    EXPECT_GT(glm::distance(trainee.ActiveHand().Position(), hand), 0.05f);
    testing_support::PushButton(SDL_BUTTON_RIGHT, false);
    trainee.Frame();
    // Tab moves the other hand.
    trainee.Tap(SDL_SCANCODE_TAB);
    EXPECT_EQ(trainee.Devices().ActiveHand(), DeviceStandIn::Left);
    EXPECT_EQ(trainee.ActiveHand().Name(), "ManoIzquierda");

    // The desktop scene has no rig: the pointer is free again.
    ASSERT_TRUE(drawn.Engine().LoadSceneNow("DesktopScene"));
    trainee.Frame();
    EXPECT_FALSE(trainee.Devices().On());
    EXPECT_FALSE(drawn.Engine().GetInput().CursorLocked());
    ASSERT_TRUE(drawn.Engine().LoadSceneNow("OfflineScene"));
    trainee.Frame();
    EXPECT_TRUE(trainee.Devices().On());
    EXPECT_EQ(trainee.Devices().ActiveHand(), DeviceStandIn::Right);
}

TEST_F(OfflineSceneWindowTest, HandsCloseWithGripAndPinchAndTheHeldToolIsDrawnInTheHand) {
    SceneObject& lever = Object("Palanca");
    ASSERT_TRUE(Take(lever));
    const engine::Picture picture = trainee.Frame();
    // The lever's yellow and the hand's skin are on the screen.
    int yellow = 0;
    int skin = 0;
    for (int y = 0; y < testing_support::kWindowHeight; ++y) {
        for (int x = 0; x < testing_support::kWindowWidth; ++x) {
            const engine::Color c = picture.At(x, y);
            yellow += c.r > 0.5f && c.g > 0.4f && c.b < 0.25f ? 1 : 0;
            skin +=
                c.r > 0.5f && c.g > 0.35f && c.g < 0.75f && c.b > 0.25f && c.b < 0.6f && c.r > c.g ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 100);
    EXPECT_GT(skin, 100);
    // The fingers curl while gripping, the index with the trigger too.
    const SceneObject& finger = Object("ManoDerechaDedo2");
    EXPECT_GT(std::abs(engine::EulerAngles(finger.LocalRotation()).x), 45.0f);
    trainee.Grip(false);
    EXPECT_LT(glm::angle(finger.LocalRotation()), 1e-3f);
    trainee.Key(SDL_SCANCODE_F, true);
    trainee.Frame();
    EXPECT_GT(glm::angle(Object("ManoDerechaDedo1").LocalRotation()), 0.5f);
    EXPECT_LT(glm::angle(finger.LocalRotation()), 1e-3f);
    EXPECT_EQ(drawn.Engine().GetInput().ActionValue("RightPinch"), 1.0f);
    trainee.Key(SDL_SCANCODE_F, false);
    trainee.Frame();
    EXPECT_EQ(drawn.Engine().GetInput().ActionValue("RightPinch"), 0.0f);
}

TEST_F(OfflineSceneWindowTest, WholeManeuverWithKeyboardAndMouseAlone) {
    Keep(trainee.Frame(), "paso00");
    ASSERT_EQ(MissionText(), Steps()[0].text);
    for (int k = 0; k < GameManager::kLastStep; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        const auto advanced = [&, k] { return Manager().misionActual > k; };
        if (k == 24) {
            // The panel's outputs, group by group; the step waits for the general breaker.
            for (const char* fuse : {"pfg", "pfg4", "pfg7", "pfg10"}) {
                Operate(fuse, [&] { return false; });
                EXPECT_EQ(Manager().misionActual, 24);
            }
        }
        // A screenshot every few steps, in the middle of the operation.
        const std::string shot =
            k % 3 == 1 ? "paso" + std::string(k < 10 ? "0" : "") + std::to_string(k) : "";
        Operate(Steps()[static_cast<std::size_t>(k)].operate, advanced, shot);
        trainee.Frame();
        ASSERT_EQ(MissionText(), Steps()[static_cast<std::size_t>(k + 1)].text);
    }
    EXPECT_EQ(MissionText(), "SIMULACION COMPLETADA");
    Keep(trainee.Frame(), "final");
    for (const char* tool : {"Palanca", "Llave1", "Llave2"})
        EXPECT_TRUE(AtHome(Object(tool))) << tool;
    EXPECT_EQ(drawn.Engine().GetLog().ErrorCount(), 0u);
}

// Every element the exercise has the hand or a tool put into, whether or not the maneuver uses it: the
// hand gets to the middle of its contact volume, standing in front of it.
TEST_F(OfflineSceneWindowTest, EveryTargetIsWithinReach) {
    std::vector<const SceneObject*> targets;
    for (const auto& target : testing_support::StepTargets())
        targets.push_back(&(Manager().*target.field).Get());
    for (const char* door :
         {"PuertaSeccionador1", "PuertaSeccionador2", "PuertaSeccionador3", "PuertaSeccionador4",
          "PuertaTierra1", "PuertaTierra2", "PuertaTierra3", "PuertaTierra4"})
        targets.push_back(&Object(door));
    // Along the row, to keep the walks short.
    std::sort(targets.begin(), targets.end(),
              [](const SceneObject* a, const SceneObject* b) { return a->Position().x < b->Position().x; });
    for (const SceneObject* target : targets) {
        const auto volume = target->GetComponent<engine::ContactVolume>();
        const Vec3 point = target->TransformPoint(volume ? volume->center : Vec3(0.0f));
        EXPECT_TRUE(trainee.StandBefore(point, 0.5f) && trainee.ReachWithHand(point))
            << target->Name() << " out of reach: the hand is "
            << glm::distance(trainee.ActiveHand().Position(), point) << " away";
        trainee.Withdraw();
    }
    EXPECT_EQ(drawn.Engine().GetLog().ErrorCount(), 0u);
}

TEST_F(OfflineSceneWindowTest, ADroppedToolComesHome) {
    SceneObject& lever = Object("Palanca");
    ASSERT_TRUE(Take(lever));
    // Away from the bench, over the floor.
    ASSERT_TRUE(trainee.StandBefore({2.0f, 1.0f, 0.8f}, 0.5f));
    EXPECT_TRUE(Holds(lever));
    EXPECT_FALSE(AtHome(lever));
    trainee.Grip(false);
    EXPECT_FALSE(Holds(lever));
    trainee.Frames(10);
    EXPECT_FALSE(AtHome(lever));  // still falling
    EXPECT_TRUE(trainee.WaitUntil([&] { return AtHome(lever); }, 3.0f))
        << lever.Position().x << " " << lever.Position().y << " " << lever.Position().z;
    // It can be taken again from there.
    EXPECT_TRUE(Take(lever));
    EXPECT_EQ(drawn.Engine().GetLog().ErrorCount(), 0u);
}

TEST_F(OfflineSceneWindowTest, LosingFocusOrTheMouseWhileGrippingLetsGo) {
    SceneObject& lever = Object("Palanca");
    for (SDL_WindowEventID lost : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_LEAVE}) {
        SCOPED_TRACE(lost == SDL_WINDOWEVENT_LEAVE ? "mouse left" : "focus lost");
        ASSERT_TRUE(Take(lever));
        testing_support::PushButton(SDL_BUTTON_RIGHT, true);
        trainee.Key(SDL_SCANCODE_W, true);
        trainee.Frame();
        testing_support::PushWindowEvent(lost);
        trainee.Frame();
        EXPECT_FALSE(Holds(lever));
        EXPECT_EQ(drawn.Engine().GetInput().ActionValue("RightGrip"), 0.0f);
        EXPECT_EQ(drawn.Engine().GetInput().ActionValue("LeftThumbstickY"), 0.0f);
        // The mouse turns the head again, not the hand.
        const float yaw = trainee.Devices().HeadYaw();
        testing_support::PushMotion(40, 0);
        trainee.Frame();
        EXPECT_NE(trainee.Devices().HeadYaw(), yaw);
        // The releases that come back later change nothing.
        testing_support::PushButton(SDL_BUTTON_LEFT, false);
        testing_support::PushButton(SDL_BUTTON_RIGHT, false);
        trainee.Key(SDL_SCANCODE_W, false);
        EXPECT_TRUE(trainee.WaitUntil([&] { return AtHome(lever); }, 3.0f));
    }
    EXPECT_EQ(drawn.Engine().GetLog().ErrorCount(), 0u);
}

TEST_F(OfflineSceneWindowTest, KeysAndButtonsInAnyOrderLeaveNothingStuck) {
    const SDL_Scancode keys[] = {SDL_SCANCODE_W, SDL_SCANCODE_A,   SDL_SCANCODE_S, SDL_SCANCODE_D,
                                 SDL_SCANCODE_F, SDL_SCANCODE_TAB, SDL_SCANCODE_C, SDL_SCANCODE_E};
    std::mt19937 random(11);
    for (int i = 0; i < 600; ++i) {
        const int pick = static_cast<int>(random() % 12);
        const bool down = random() % 2 == 0;
        if (pick < 8) {
            trainee.Key(keys[pick], down);
        } else if (pick == 8) {
            testing_support::PushButton(SDL_BUTTON_LEFT, down);
        } else if (pick == 9) {
            testing_support::PushButton(SDL_BUTTON_RIGHT, down);
        } else if (pick == 10) {
            testing_support::PushWheel(down ? 40 : -40);
        } else {
            testing_support::PushMotion(static_cast<int>(random() % 801) - 400,
                                        static_cast<int>(random() % 801) - 400);
        }
        trainee.Frame();
    }
    // Everything let go.
    for (const SDL_Scancode key : keys)
        trainee.Key(key, false);
    testing_support::PushButton(SDL_BUTTON_LEFT, false);
    testing_support::PushButton(SDL_BUTTON_RIGHT, false);
    trainee.Frames(2);
    const engine::Input& input = drawn.Engine().GetInput();
    for (const char* action :
         {"LeftGrip", "RightGrip", "LeftPinch", "RightPinch", "LeftThumbstickX", "LeftThumbstickY"})
        EXPECT_EQ(input.ActionValue(action), 0.0f) << action;
    for (auto side : {DeviceStandIn::Left, DeviceStandIn::Right}) {
        const auto& hand = trainee.Devices().Hand(side);
        EXPECT_LE(std::abs(hand.yaw), DeviceStandIn::kHandYawLimit);
        EXPECT_LE(std::abs(hand.pitch), DeviceStandIn::kHandPitchLimit);
        EXPECT_GE(hand.reach, DeviceStandIn::kMinReach);
        EXPECT_LE(hand.reach, DeviceStandIn::kMaxReach);
    }
    EXPECT_LE(std::abs(trainee.Devices().HeadPitch()), DeviceStandIn::kHeadPitchLimit);
    const Vec3 rig = Object("Jugador").Position();
    trainee.Frames(10);
    EXPECT_EQ(Object("Jugador").Position(), rig);
    // And it still works: the lever is taken.
    trainee.WaitUntil([&] { return AtHome(Object("Palanca")); }, 3.0f);
    EXPECT_TRUE(Take(Object("Palanca")));
    EXPECT_EQ(drawn.Engine().GetLog().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
