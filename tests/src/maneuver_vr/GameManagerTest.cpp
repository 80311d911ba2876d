/*
 * Runs the step sequencer in a full scene and checks that a step is completed by its own target
 * and by no other tried out of turn. SequencerScene creates the manager, its targets, the arrows
 * and a hand whose StepOperator reports a touch that completes a step. A report makes the manager
 * advance: the text changes at once and the targets go off, then the refresh later in the same
 * frame switches on what the new step needs. Expected texts, live targets and the object to
 * operate come from the shared step tables. Further tests cover start-up, held poses, the end
 * state and missing references.
 */
#include "src/maneuver_vr/GameManager.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/MeshVolume.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "support/StepOperator.h"
#include "support/StepTable.h"

namespace maniobra {
namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::Names;
using testing_support::StepExpectation;
using testing_support::StepOperator;
using testing_support::Steps;
using testing_support::StepTarget;
using testing_support::StepTargets;
using testing_support::TestWorld;

enum class Shape { Box, Sphere, BoxMeshSphere };

// How each target's volumes are made here: the three that the first steps switch on by their sphere carry
// one; dis3 carries a box, a mesh and a sphere, of which an advance switches off the first two only.
Shape ShapeOf(std::string_view name) {
    if (name == "dis3") return Shape::BoxMeshSphere;
    if (name == "aut" || name == "cerradura4" || name == "cel4SecOpen") return Shape::Sphere;
    return Shape::Box;
}

// Tags whose operation completes a step (the fuse groups' touches do not).
const std::set<std::string, std::less<>> kCompletingTags{
    "Automatic",   "Key2.4",       "OpenSec4",    "CloseGround4", "Disyuntor2", "Key2.2",
    "OpenSec2",    "CloseGround2", "OpenSec",     "Voltaje",      "Key1.1",     "CloseSec",
    "OpenGround2", "CloseSec2",    "OpenGround4", "CloseSec4",    "Key2.5"};

// Resting place of the hand, far below the targets, which are laid out at height 10, so that a
// parked hand overlaps none of them.
const Vec3 kAway{0.0f, -50.0f, 0.0f};

// Runs a callback from its start hook: created after the sequencer, it starts right after it.
class StartProbe : public engine::Component {
public:
    // Assign this before the world's first step: the start hook calls it unconditionally, and
    // calling an empty std::function throws.
    std::function<void()> onStart;
    void OnStart() override { onStart(); }
};

// A scene with the sequencer and every target it gates, each target apart from the others, and a hand
// that reports the step done on touching any target whose operation completes a step.
struct SequencerScene {
    GameManager* manager = nullptr;
    engine::TextLabel* text = nullptr;
    engine::Renderer* pilot = nullptr;
    SceneObject* hand = nullptr;
    StepOperator* operatorHand = nullptr;
    // Two distinct materials, kept here so that tests can tell which of them the manager last put
    // on the general breaker.
    engine::MaterialRef on = engine::MakeMaterial("on", engine::Color::Red());
    engine::MaterialRef off = engine::MakeMaterial("off", engine::Color::Green());

    void Build(engine::Scene& s) {
        text = &s.CreateObject("Texto").AddComponent<engine::TextLabel>();
        manager = &s.CreateObject("GameManager").AddComponent<GameManager>();
        manager->missionText = *text;
        manager->on = on;
        manager->off = off;
        for (std::size_t i = 0; i < StepTargets().size(); ++i) {
            const StepTarget& entry = StepTargets()[i];
            SceneObject& target = s.CreateObject(entry.name);
            // Targets stand 2 units apart along x, for example the fourth at (6, 10, 0), so the
            // small sphere of the hand reaches one at a time.
            target.SetPosition({2.0f * static_cast<float>(i), 10.0f, 0.0f});
            target.SetTag(entry.tag);
            switch (ShapeOf(entry.name)) {
                case Shape::Box:
                    target.AddComponent<engine::BoxVolume>(Vec3(0.2f)).isTrigger = true;
                    break;
                case Shape::Sphere:
                    target.AddComponent<engine::SphereVolume>(0.1f).isTrigger = true;
                    break;
                case Shape::BoxMeshSphere:
                    target.AddComponent<engine::BoxVolume>(Vec3(0.2f)).isTrigger = true;
                    target.AddComponent<engine::MeshVolume>(engine::MeshVolume::Box(Vec3(0.2f))).isTrigger =
                        true;
                    target.AddComponent<engine::SphereVolume>(0.1f).isTrigger = true;
                    break;
            }
            // The table entry holds a pointer to a GameManager member, so each row fills its own
            // reference without a line per target.
            manager->*entry.field = target;
        }
        // Has to follow the loop, which is what sets aut.
        manager->aut->AddComponent<engine::Renderer>();
        pilot = &s.CreateObject("Piloto").AddComponent<engine::Renderer>();
        // Starts disabled, so finding it enabled at step 9 proves that the manager switched it on.
        pilot->SetEnabled(false);
        manager->automaticRender = *pilot;

        for (int k = 1; k <= 25; ++k) {
            s.CreateObject("Flecha" + std::to_string(k)).SetTag("Flecha");
        }
        // Named by no record: hidden by every arrow refresh.
        s.CreateObject("FlechaSuelta").SetTag("Flecha");

        hand = &s.CreateObject("Mano");
        hand->SetPosition(kAway);
        hand->AddComponent<engine::SphereVolume>(0.05f).isTrigger = true;
        operatorHand = &hand->AddComponent<StepOperator>();
        operatorHand->gameManager = *manager;
        operatorHand->tags = kCompletingTags;
    }

    SceneObject& Get(std::string_view name) const { return manager->GetScene().Find(name).Get(); }

    Names LiveTargets() const { return testing_support::LiveTargets(*manager); }

    // Reads the manager's own list rather than searching the scene, because hidden arrows stay in
    // that list and can still be asked for their state.
    Names ShownArrows() const {
        Names shown;
        for (const auto& arrow : manager->arrows) {
            if (arrow->ActiveSelf()) shown.insert(arrow->Name());
        }
        return shown;
    }
};

struct GameManagerTest : ::testing::Test {
    // Declared before world, because the setup callback builds into it while world is constructed.
    SequencerScene scene;
    TestWorld world{[this](engine::Scene& s) { scene.Build(s); }};

    // The hand enters the object's volumes for one frame and leaves again.
    void Touch(const SceneObject& target) {
        scene.hand->SetPosition(target.Position());
        world.Step();
        // Parking the hand for a second frame ends the contact, so touching the same target again
        // later counts as a new entry.
        scene.hand->SetPosition(kAway);
        world.Step();
    }
    void Touch(std::string_view name) { Touch(scene.Get(name)); }

    // Operates the target of each step in turn until the wanted step is current; callers run one
    // frame first so that step 0 is open. A touch that fails to advance trips the fatal assertion,
    // which leaves this helper and so keeps the loop from running forever.
    void AdvanceTo(int step) {
        while (scene.manager->misionActual < step) {
            const int before = scene.manager->misionActual;
            Touch(Steps()[static_cast<std::size_t>(before)].operate);
            ASSERT_EQ(scene.manager->misionActual, before + 1);
        }
    }
};

TEST_F(GameManagerTest, StartUpSwitchesEveryTargetOffThenTheFirstFrameOpensStepZero) {
    // These locals start with values that the checks below reject, so a probe that never ran makes
    // the test fail.
    Names liveAtStart{"not run"};
    std::string textAtStart;
    Names arrowsAtStart;
    bool meshAtStart = true;
    bool secondSphereAtStart = false;
    auto& probe = world.Scene().CreateObject("Sonda").AddComponent<StartProbe>();
    probe.onStart = [&] {
        liveAtStart = scene.LiveTargets();
        textAtStart = scene.text->text;
        arrowsAtStart = scene.ShownArrows();
        SceneObject& dis3 = scene.Get("dis3");
        meshAtStart = dis3.GetComponent<engine::MeshVolume>()->Enabled();
        secondSphereAtStart = dis3.GetComponent<engine::SphereVolume>()->Enabled();
    };
    // This one step covers both the start hooks and the first refresh. The probe records the state
    // between them, when the text and arrow are already set but no target is live.
    world.Step();

    EXPECT_EQ(liveAtStart, Names{});
    EXPECT_FALSE(meshAtStart);
    // Neither first of any shape nor a mesh: left as the scene set it.
    EXPECT_TRUE(secondSphereAtStart);
    EXPECT_EQ(textAtStart, "Mision: Apaga el automático general");
    EXPECT_EQ(arrowsAtStart, Names{"Flecha1"});
    // The 25 numbered arrows plus the loose one. The mission list also has 26 entries, for steps 0
    // to 25.
    EXPECT_EQ(scene.manager->arrows.size(), 26u);
    EXPECT_EQ(scene.manager->missionList.size(), 26u);

    EXPECT_EQ(scene.LiveTargets(), Names{"aut"});
    EXPECT_TRUE(scene.Get("aut").GetComponent<engine::SphereVolume>()->Enabled());
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

// One walk through the whole maneuver. At every step: the text, the one live target, the arrow; the
// general breaker and the next step's target do nothing unless their step is current; operating the
// current target advances by exactly one.
TEST_F(GameManagerTest, WalkThroughGatesEachStepToItsOwnTarget) {
    world.Step();
    // Steps at which the idle touch of "aut" is left out; step 0, for one, is completed by that
    // very touch.
    const std::set<int> breakerSteps{0, 9, 23, 24};
    for (int k = 0; k <= GameManager::kLastStep; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        const StepExpectation& step = Steps()[static_cast<std::size_t>(k)];
        ASSERT_EQ(scene.manager->misionActual, k);
        EXPECT_EQ(scene.text->text, step.text);
        EXPECT_EQ(scene.LiveTargets(), step.live);
        // The arrow number is one above the step up to step 12 and then stays: step 4 shows
        // Flecha5, while steps 12 and 20 both show Flecha13.
        EXPECT_EQ(scene.ShownArrows(), Names{"Flecha" + std::to_string(std::min(k, 12) + 1)});
        if (k == GameManager::kLastStep) break;

        if (!breakerSteps.contains(k)) {
            Touch("aut");
            EXPECT_EQ(scene.manager->misionActual, k) << "the general breaker completed a step";
        }
        // Stops short of the end state, which has no live target that could be tried early.
        if (k + 1 < GameManager::kLastStep) {
            const std::string next = Steps()[static_cast<std::size_t>(k + 1)].operate;
            // When two steps in a row use the same object, touching it would rightly complete the
            // current one, so there is nothing to check.
            if (next != step.operate) {
                Touch(next);
                EXPECT_EQ(scene.manager->misionActual, k) << next << " worked ahead of its step";
            }
        }
        Touch(step.operate);
        EXPECT_EQ(scene.manager->misionActual, k + 1);
    }
    // Equal to the number of steps completed, so the touches made out of turn produced no report
    // at all.
    EXPECT_EQ(scene.operatorHand->reports, GameManager::kLastStep);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(GameManagerTest, AnAdvanceShowsTheTextAtOnceAndLeavesEveryTargetOffUntilTheRefresh) {
    world.Step();
    AdvanceTo(3);
    Names liveRightAfter{"not run"};
    std::string textRightAfter;
    // Runs inside the frame, after the advance and before the refresh, the one moment at which the
    // new text is up while every target is still off.
    scene.operatorHand->afterReport = [&] {
        liveRightAfter = scene.LiveTargets();
        textRightAfter = scene.text->text;
    };
    // The hand is placed directly instead of through Touch, so that the checks below see the end
    // of the very frame in which the contact happened.
    scene.hand->SetPosition(scene.Get("cel4GroundClose").Position());
    world.Step();
    EXPECT_EQ(textRightAfter, "Mision: Abre el disyuntor en cabina 2");
    EXPECT_EQ(liveRightAfter, Names{});
    EXPECT_EQ(scene.LiveTargets(), Names{"dis2"});
}

TEST_F(GameManagerTest, TheRefreshHoldsItsStepsEffectsEveryFrame) {
    world.Step();
    // Anything else writing the text line is overwritten in the next frame.
    scene.text->text = "otro texto";
    scene.manager->aut->GetComponent<engine::ContactVolume>()->SetEnabled(false);
    world.Step();
    EXPECT_EQ(scene.text->text, "Mision: Apaga el automático general");
    EXPECT_EQ(scene.LiveTargets(), Names{"aut"});

    AdvanceTo(9);
    engine::Renderer& look = scene.manager->aut->GetComponent<engine::Renderer>().Get();
    EXPECT_EQ(look.GetMaterial(), scene.on);
    EXPECT_TRUE(scene.pilot->Enabled());
    // Puts the wrong material on during step 9; the next frame must restore the right one, which
    // shows that it is set every frame and not just on entry.
    look.SetMaterial(scene.off);
    world.Step();
    EXPECT_EQ(look.GetMaterial(), scene.on);

    AdvanceTo(10);
    EXPECT_EQ(look.GetMaterial(), scene.off);
    // From here the refresh no longer writes the material, so a change made from outside survives
    // the frame.
    AdvanceTo(11);
    // Left as step 10 left it.
    look.SetMaterial(scene.on);
    world.Step();
    EXPECT_EQ(look.GetMaterial(), scene.on);
}

TEST_F(GameManagerTest, StepsEighteenAndNineteenHoldTheirPosesTakenAsRadians) {
    world.Step();
    AdvanceTo(18);
    SceneObject& lock = scene.Get("cerradura2");
    // The angles go in as radians. 180 radians is 28 full turns plus about 4.07 radians, or 233
    // degrees, which lies some 53 degrees from a half turn; hence the bound of 50 below.
    const engine::Quat lockPose = engine::EulerRadians(9.334668e-06f, 8.160627e-13f, 180.0f);
    lock.SetRotation(engine::Identity());
    world.Step();
    EXPECT_LT(engine::AngleBetween(lock.Rotation(), lockPose), 0.05f);
    // 180 radians about z is not a half turn.
    EXPECT_GT(engine::AngleBetween(lock.Rotation(), engine::Euler(0.0f, 0.0f, 180.0f)), 50.0f);

    AdvanceTo(19);
    SceneObject& breaker = scene.Get("dis2");
    // -153 radians is 24 full turns back plus about -2.20 radians, or -126 degrees. That is some
    // 27 degrees away from -153 degrees, so the bound of 20 tells the two readings apart.
    const engine::Quat breakerPose = engine::EulerRadians(-153.0f, 0.0f, 0.0f);
    EXPECT_EQ(breaker.Position(), scene.manager->dis2pos);
    // Moved and turned away on purpose: the next frame has to bring back both position and
    // rotation.
    breaker.SetPosition({1.0f, 2.0f, 3.0f});
    breaker.SetRotation(engine::Identity());
    world.Step();
    EXPECT_EQ(breaker.Position(), (Vec3{2.4026f, 1.6914f, -0.5424f}));
    EXPECT_LT(engine::AngleBetween(breaker.Rotation(), breakerPose), 0.05f);
    EXPECT_GT(engine::AngleBetween(breaker.Rotation(), engine::Euler(-153.0f, 0.0f, 0.0f)), 20.0f);

    // Completed where it is held, and free once the step is over.
    Touch(breaker);
    EXPECT_EQ(scene.manager->misionActual, 20);
    breaker.SetPosition({1.0f, 2.0f, 3.0f});
    world.Step();
    EXPECT_EQ(breaker.Position(), (Vec3{1.0f, 2.0f, 3.0f}));
}

TEST_F(GameManagerTest, TheEndStateSwitchesNothingOnAndFurtherAdvancesChangeNothing) {
    world.Step();
    AdvanceTo(25);
    EXPECT_EQ(scene.text->text, "SIMULACION COMPLETADA");
    EXPECT_EQ(scene.LiveTargets(), Names{});
    // At the end state the breaker's volume is off, so the hand gets no contact and reports
    // nothing.
    Touch("aut");
    EXPECT_EQ(scene.manager->misionActual, 25);
    scene.text->text = "otro texto";
    world.Step();
    EXPECT_EQ(scene.text->text, "SIMULACION COMPLETADA");

    // Called directly, since no target is left to trigger it. The counter still goes up to 26, but
    // the text stays as it was.
    scene.manager->AvanzarMision();
    scene.manager->DesactivarObjetos();
    EXPECT_EQ(scene.manager->misionActual, 26);
    EXPECT_EQ(scene.text->text, "SIMULACION COMPLETADA");
    // Past the end the refresh does nothing at all.
    scene.text->text = "otro texto";
    // Switched on by hand: if the refresh were still at work it would not stay live through the
    // next three frames with the text untouched.
    scene.manager->aut->GetComponent<engine::ContactVolume>()->SetEnabled(true);
    world.Step(3);
    EXPECT_EQ(scene.text->text, "otro texto");
    EXPECT_EQ(scene.LiveTargets(), Names{"aut"});
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(GameManagerTest, AMissingReferenceIsLoggedAndTheNextFrameRuns) {
    struct Case {
        const char* what;
        std::function<void(SequencerScene&)> breakScene;
        // Adds one error to every frame, the first one included.
        bool failsEveryFrame;
        // Adds a single further error on the first frame, from the start hook.
        bool startUpFails;
    };
    const Case cases[] = {
        {"no mission text line", [](SequencerScene& s) { s.manager->missionText = nullptr; }, true, true},
        {"no general breaker", [](SequencerScene& s) { s.manager->aut = nullptr; }, true, false},
        {"a general breaker without a sphere",
         [](SequencerScene& s) {
             // Has the right tag and a trigger volume, so the missing sphere is the one thing that
             // can fail.
             SceneObject& boxed = s.manager->GetScene().CreateObject("autCaja");
             boxed.SetTag("Automatic");
             boxed.AddComponent<engine::BoxVolume>().isTrigger = true;
             s.manager->aut = boxed;
         },
         true, false},
        {"a target only switched off", [](SequencerScene& s) { s.manager->dis3 = nullptr; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SequencerScene rowScene;
        TestWorld rowWorld{[&](engine::Scene& s) {
            rowScene.Build(s);
            // The reference is broken after Build but before the first frame, so start-up already
            // meets it.
            c.breakScene(rowScene);
        }};
        rowWorld.Step();
        const std::size_t afterFirst = rowWorld.Log().ErrorCount();
        // Without the text line this gives 2 errors, then 5 after three more frames; without the
        // breaker 1, then 4; without dis3 none at all.
        EXPECT_EQ(afterFirst, (c.startUpFails ? 1u : 0u) + (c.failsEveryFrame ? 1u : 0u));
        rowWorld.Step(3);
        EXPECT_EQ(rowWorld.Log().ErrorCount(), afterFirst + (c.failsEveryFrame ? 3u : 0u));
        if (c.failsEveryFrame) {
            // With a start position of 0, rfind returns 0 only if the line begins with this
            // prefix, so the error is tied to the manager's own component.
            EXPECT_EQ(rowWorld.Log().Lines().back().text.rfind("GameManager/GameManager: ", 0), 0u);
        } else {
            EXPECT_EQ(rowScene.text->text, "Mision: Apaga el automático general");
        }
    }
}

}  // namespace
}  // namespace maniobra
