#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include "TestWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/xr/GrabInteractor.h"
#include "engine/xr/HeadTrackingDriver.h"
#include "scenes/OfflineScene.h"
#include "src/maneuver_vr/GameManager.h"
#include "support/Compare.h"
#include "support/MainMenu.h"
#include "support/StepTable.h"

namespace maniobra {
namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::Names;
using testing_support::SameRotation;
using testing_support::Steps;
using testing_support::TargetNamed;
using testing_support::TestWorld;
using testing_support::ToolFor;

// Works the scene's rig as a trainee does: the right controller's pose and grip, fed to the input before
// each frame. The hand's world rotation stays the identity.
class Trainee {
    TestWorld& world;
    engine::Scene& scene;

public:
    explicit Trainee(TestWorld& testWorld)
        : world(testWorld),
          scene(testWorld.Scene()),
          manager(scene.FindComponent<GameManager>().Get()),
          rig(scene.Find("Jugador").Get()),
          hand(scene.Find("ManoDerecha").Get()),
          rest(hand.Position()) {}

    GameManager& manager;

    void MoveHand(const Vec3& point) {
        world.engine.GetInput().SetDevicePose(
            "RightHand", {rig.InverseTransformPoint(point), glm::inverse(rig.Rotation())});
        world.Step();
    }
    void MoveHead(const Vec3& point) {
        world.engine.GetInput().SetDevicePose("Head", {rig.InverseTransformPoint(point), engine::Identity()});
        world.Step();
    }
    void Grip(float value) {
        world.engine.GetInput().SetActionValue("RightGrip", value);
        world.Step();
    }
    // The hand goes into the object's volume for a frame and back to its rest.
    void Touch(const SceneObject& target) {
        MoveHand(target.Position());
        MoveHand(rest);
    }
    // Picks the tool up where it lies, carries it until its origin is at `point`, lets go and waits until
    // it has fallen to the floor and come home.
    void Carry(SceneObject& tool, const Vec3& point) {
        MoveHand(tool.Position());
        Grip(1.0f);
        ASSERT_EQ(hand.GetComponent<engine::GrabInteractor>()->Held(), tool.GetComponent<engine::Grabbable>())
            << tool.Name() << " not picked up";
        const Vec3 offset = tool.Position() - hand.Position();
        MoveHand(point - offset);
        Grip(0.0f);
        MoveHand(rest);
        world.StepSeconds(1.5f);
    }
    // Operates the element of the step table named `target`: by hand, or carrying its tool into it.
    void Operate(std::string_view target) {
        SceneObject& element = (manager.*TargetNamed(target).field).Get();
        if (const char* tool = ToolFor(element.Tag())) {
            Carry(scene.Find(tool).Get(), element.Position());
        } else {
            Touch(element);
        }
    }
    // Puts the element's tool into it for a frame, then back where it was, at rest; or touches it.
    void Try(std::string_view target) {
        SceneObject& element = (manager.*TargetNamed(target).field).Get();
        const char* toolName = ToolFor(element.Tag());
        if (!toolName) return Touch(element);
        SceneObject& tool = scene.Find(toolName).Get();
        const Vec3 was = tool.Position();
        tool.SetPosition(element.Position());
        world.Step();
        EXPECT_FALSE(tool.GetComponent<engine::RigidBody>()->IsKinematic()) << tool.Name() << " snapped";
        tool.SetPosition(was);
        tool.GetComponent<engine::RigidBody>()->SetVelocity(Vec3(0.0f));
        world.Step();
    }

    Names ShownArrows() const {
        Names shown;
        for (const auto& arrow : manager.arrows) {
            if (arrow->ActiveSelf()) shown.insert(arrow->Name());
        }
        return shown;
    }
    // What the step table says for step k, and the arrow of steps 0 to 12 (step 12's from then on).
    void ExpectStep(int k) const {
        const auto& step = Steps()[static_cast<std::size_t>(k)];
        EXPECT_EQ(manager.misionActual, k);
        EXPECT_EQ(manager.missionText->text, step.text);
        EXPECT_EQ(testing_support::LiveTargets(manager), step.live);
        EXPECT_EQ(ShownArrows(), Names{"Flecha" + std::to_string(std::min(k, 12) + 1)});
    }

private:
    SceneObject& rig;
    SceneObject& hand;
    Vec3 rest;
};

TEST(OfflineSceneWalkthroughTest, TheTraineeWorksTheWholeManeuverWithHandLeverAndKeys) {
    TestWorld world{BuildOfflineScene};
    ASSERT_TRUE(testing_support::Play(world.Scene()));
    world.Step();
    Trainee trainee(world);
    trainee.ExpectStep(0);
    for (int k = 0; k < GameManager::kLastStep; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        if (k == 24) {
            // The panel's outputs, group by group: turned on, but the step waits for the general breaker.
            for (const char* fuse : {"pfg", "pfg4", "pfg7", "pfg10"}) {
                trainee.Operate(fuse);
                EXPECT_EQ(trainee.manager.misionActual, 24);
            }
        }
        trainee.Operate(Steps()[static_cast<std::size_t>(k)].operate);
        trainee.ExpectStep(k + 1);
        if (trainee.manager.misionActual != k + 1) return;
    }
    EXPECT_EQ(trainee.manager.missionText->text, "SIMULACION COMPLETADA");

    world.StepSeconds(10.5f);
    for (const char* fuse :
         {"pfg", "pfg2", "pfg3", "pfg4", "pfg5", "pfg6", "pfg7", "pfg8", "pfg9", "pfg10", "pfg11", "pfg12"}) {
        EXPECT_TRUE(SameRotation((trainee.manager.*TargetNamed(fuse).field)->Rotation(),
                                 engine::Euler(-30.0f, 0.0f, 0.0f)))
            << fuse;
    }
    // Every tool came home after it was let go: it fell there with its speed kept and its last turn still
    // going, so it rests on the bench, not exactly at its home point.
    const SceneObject& bench = world.Scene().Find("BancoHerramientas").Get();
    for (const char* tool : {"Palanca", "Llave1", "Llave2"}) {
        const Vec3 offBench = world.Scene().Find(tool)->Position() - bench.Position();
        EXPECT_LT(std::abs(offBench.x), 0.3f) << tool;
        EXPECT_LT(std::abs(offBench.z), 0.3f) << tool;
        EXPECT_GT(offBench.y, 0.14f) << tool << " is not on the bench";
        EXPECT_LT(offBench.y, 0.3f) << tool;
    }
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

// At every step, each later step's element is operated before its time, and the general breaker touched
// outside its steps: none of it advances. Then the step's own operation does.
TEST(OfflineSceneWalkthroughTest, NothingButTheCurrentStepsElementAdvancesAndTheBreakerOnlyInItsSteps) {
    TestWorld world{BuildOfflineScene};
    ASSERT_TRUE(testing_support::Play(world.Scene()));
    world.Step();
    Trainee trainee(world);
    const std::set<int> breakerSteps{0, 9, 23, 24};
    for (int k = 0; k < GameManager::kLastStep; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        const std::string current = Steps()[static_cast<std::size_t>(k)].operate;
        std::set<std::string> tried{current};
        if (!breakerSteps.contains(k)) {
            trainee.Try("aut");
            tried.insert("aut");
            trainee.ExpectStep(k);
        }
        const SceneObject* socket = (trainee.manager.*TargetNamed(current).field)->Parent();
        for (int j = k + 1; j < GameManager::kLastStep; ++j) {
            const std::string later = Steps()[static_cast<std::size_t>(j)].operate;
            if (!tried.insert(later).second) continue;
            // A socket's opening and closing points are one place: the lever there works the live one.
            if (ToolFor((trainee.manager.*TargetNamed(later).field)->Tag()) &&
                (trainee.manager.*TargetNamed(later).field)->Parent() == socket) {
                continue;
            }
            SCOPED_TRACE("early: " + later);
            trainee.Try(later);
            trainee.ExpectStep(k);
        }
        if (k < 24) {
            trainee.Try("pfg5");
            trainee.ExpectStep(k);
        }
        trainee.Operate(current);
        trainee.ExpectStep(k + 1);
        if (trainee.manager.misionActual != k + 1) return;
    }
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

// What the walk through the steps does not reach: the doors open at any step without advancing, a tool
// arrow rides over its tool while it is carried, and the walls guard the view.
TEST(OfflineSceneWalkthroughTest, DoorsToolArrowsAndWallsWorkAtAnyStep) {
    TestWorld world{BuildOfflineScene};
    ASSERT_TRUE(testing_support::Play(world.Scene()));
    world.Step();
    Trainee trainee(world);
    engine::Scene& scene = world.Scene();
    for (const char* door :
         {"PuertaSeccionador1", "PuertaSeccionador2", "PuertaSeccionador3", "PuertaSeccionador4",
          "PuertaTierra1", "PuertaTierra2", "PuertaTierra3", "PuertaTierra4"}) {
        trainee.Touch(scene.Find(door).Get());
    }
    EXPECT_EQ(trainee.manager.misionActual, 0);

    SceneObject& lever = scene.Find("Palanca").Get();
    SceneObject& arrow = scene.Find("FPalanca").Get();
    trainee.MoveHand(lever.Position());
    trainee.Grip(1.0f);
    for (const Vec3& point : {Vec3(1.0f, 1.5f, 1.0f), Vec3(3.0f, 1.0f, 0.5f)}) {
        trainee.MoveHand(point);
        EXPECT_EQ(arrow.Position(), lever.Position() + Vec3(0.0f, 0.1f, 0.0f));
    }
    trainee.Grip(0.0f);

    world.StepSeconds(10.2f);
    for (const char* door : {"PuertaSeccionador1", "PuertaSeccionador4", "PuertaTierra1", "PuertaTierra4"}) {
        EXPECT_TRUE(SameRotation(scene.Find(door)->Rotation(), engine::Euler(0.0f, -90.0f, 0.0f))) << door;
    }

    // Leaning back into the wall behind the trainee.
    SceneObject& head = scene.Find("CamaraPrincipal").Get();
    const auto& driver = head.GetComponent<engine::HeadTrackingDriver>().Get();
    trainee.MoveHead({4.2f, 1.6f, 3.35f});
    EXPECT_EQ(driver.trackingMode, engine::TrackingMode::RotationOnly);
    const Vec3 stopped = head.Position();
    trainee.MoveHead({4.2f, 1.6f, 3.5f});
    EXPECT_EQ(head.Position(), stopped);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace maniobra
