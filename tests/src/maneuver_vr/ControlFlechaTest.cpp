/*
 * Checks how an arrow turns towards the trainee, bobs up and down and, under certain names, rides
 * on a tool instead. ArrowScene builds the same layout for every test, and the arrow's name passed
 * to Build selects the behaviour. The tests then move the trainee or the tool, step the world with
 * a chosen frame time and compare the arrow's pose with one worked out independently.
 */
#include "src/maneuver_vr/ControlFlecha.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "TestWorld.h"
#include "engine/scene/Scene.h"
#include "support/Compare.h"

namespace maniobra {
namespace {

using engine::Euler;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using testing_support::SameRotation;
using testing_support::TestWorld;

const Vec3 kArrowAt{1.0f, 2.0f, 1.0f};
// Pitched and turned, so that facing the trainee shows in every angle.
const Quat kArrowStart = Euler(20.0f, 30.0f, 10.0f);

// One arrow named `name` and the trainee; tools named "Llave1", "Llave2" and "Palanca" stand apart.
struct ArrowScene {
    SceneObject* arrow = nullptr;
    ControlFlecha* control = nullptr;
    SceneObject* trainee = nullptr;

    void Build(engine::Scene& s, const std::string& name) {
        trainee = &s.CreateObject("Jugador");
        trainee->SetPosition({1.0f, 1.6f, 6.0f});
        float x = 10.0f;
        for (const char* tool : {"Llave1", "Llave2", "Palanca"}) {
            s.CreateObject(tool).SetPosition({x, 0.3f, -1.0f});
            x += 1.0f;
        }
        arrow = &s.CreateObject(name);
        arrow->SetPosition(kArrowAt);
        arrow->SetRotation(kArrowStart);
        control = &arrow->AddComponent<ControlFlecha>();
        control->jugador = *trainee;
    }
};

struct ControlFlechaTest : ::testing::Test {
    // Must precede world, whose setup callback builds into it during construction.
    ArrowScene scene;
    TestWorld world{[this](engine::Scene& s) { scene.Build(s, "Flecha3"); }};
};

TEST_F(ControlFlechaTest, AtAFifteenthOfASecondTheArrowFacesTheTraineeAtOnceWithoutPitch) {
    struct Row {
        const char* where;
        Vec3 trainee;
        Vec3 facing;  // expected forward
    };
    // The expected headings drop the height difference. For the second row the offset from the
    // arrow is (3, 3, 0), which flattens to (3, 0, 0) and normalizes to (1, 0, 0).
    const Row rows[] = {
        {"in front, lower", {1.0f, 0.5f, 6.0f}, {0.0f, 0.0f, 1.0f}},
        {"to the right, higher", {4.0f, 5.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
        {"behind to the left", {-2.0f, 2.0f, -2.0f}, glm::normalize(Vec3(-1.0f, 0.0f, -1.0f))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        // Each row starts pitched again; otherwise the level pose left by the row before would
        // hide a pitch that was not removed.
        scene.arrow->SetRotation(kArrowStart);
        scene.trainee->SetPosition(row.trainee);
        world.Step(1, 1.0f / 15.0f);
        EXPECT_TRUE(SameRotation(scene.arrow->Rotation(), engine::LookRotation(row.facing)));
    }
}

TEST_F(ControlFlechaTest, TheArrowEasesRoundAndKeepsItsRotationWithNoHorizontalOffset) {
    world.Step(1, 1.0f / 60.0f);
    const Quat target = engine::LookRotation({0.0f, 0.0f, 1.0f});
    // The share of the turn made in a frame is 15 times the frame time: 15 / 60 = 0.25 here, and
    // 15 / 15 = 1 at the longer step, which completes the turn at once.
    EXPECT_TRUE(SameRotation(scene.arrow->Rotation(), engine::Slerp(kArrowStart, target, 0.25f)));

    // Straight above: no heading to turn to.
    scene.arrow->SetRotation(kArrowStart);
    // Bobbing changes only the height, so the horizontal offset stays zero through all five
    // frames.
    scene.trainee->SetPosition(scene.arrow->Position() + Vec3(0.0f, 3.0f, 0.0f));
    world.Step(5);
    EXPECT_TRUE(SameRotation(scene.arrow->Rotation(), kArrowStart));
    // Unset: only bobs.
    scene.control->jugador = nullptr;
    // Now well off to the side, so a turn would show if the old reference were still followed. An
    // unset trainee is also not logged as an error.
    scene.trainee->SetPosition({5.0f, 0.0f, 5.0f});
    world.Step(5);
    EXPECT_TRUE(SameRotation(scene.arrow->Rotation(), kArrowStart));
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(ControlFlechaTest, TheArrowBobsByTheSineOfGameTime) {
    struct Row {
        float amplitude;
        float speed;
    };
    for (const Row row : {Row{0.1f, 1.0f}, Row{0.3f, 2.0f}}) {
        SCOPED_TRACE(row.amplitude);
        ArrowScene rowScene;
        TestWorld rowWorld{[&](engine::Scene& s) { rowScene.Build(s, "Flecha1"); }};
        rowScene.control->amplitudVertical = row.amplitude;
        rowScene.control->velocidadVertical = row.speed;
        float low = kArrowAt.y;
        float high = kArrowAt.y;
        // One full period at 60 frames a second, cut to whole frames: 376 for speed 1 and 188 for
        // speed 2. That is long enough to meet both the lowest and the highest point.
        const int frames = static_cast<int>(2.0f * engine::kPi / row.speed * 60.0f);
        for (int i = 0; i < frames; ++i) {
            rowWorld.Step();
            const Vec3 at = rowScene.arrow->Position();
            EXPECT_EQ(at.x, kArrowAt.x);
            low = std::min(low, at.y);
            high = std::max(high, at.y);
            // Around a centre A / w above the start: -(A / w) cos(w t) + A / w, give or take one frame's
            // step of at most A dt.
            const double t = rowWorld.engine.GameTime();
            const double swing = row.amplitude / row.speed * (1.0 - std::cos(row.speed * t));
            ASSERT_NEAR(at.y - kArrowAt.y, swing, row.amplitude * TestWorld::kStep) << "frame " << i;
        }
        // Peak to peak is 2A / w: 0.2 for the first row and 0.3 for the second, so a higher speed
        // shrinks the swing.
        EXPECT_NEAR(high - low, 2.0f * row.amplitude / row.speed, 0.01f);
    }
}

TEST(ControlFlechaToolTest, AToolArrowRidesATenthAboveItsToolAndStillTurns) {
    struct Row {
        const char* arrow;
        const char* tool;
    };
    for (const Row row : {Row{"FLlave1", "Llave1"}, Row{"FLlave2", "Llave2"}, Row{"FPalanca", "Palanca"}}) {
        SCOPED_TRACE(row.arrow);
        ArrowScene scene;
        TestWorld world{[&](engine::Scene& s) { scene.Build(s, row.arrow); }};
        SceneObject& tool = world.Scene().Find(row.tool).Get();
        for (int i = 0; i < 30; ++i) {
            tool.SetPosition({2.0f + 0.1f * static_cast<float>(i), 1.0f, 0.5f});
            world.Step(1, 1.0f / 15.0f);
            // Exact equality shows two things: the arrow uses the tool's position of this same
            // frame, and no bobbing is added on top.
            EXPECT_EQ(scene.arrow->Position(), tool.Position() + Vec3(0.0f, 0.1f, 0.0f));
        }
        // It turns from where the frame found it: once more with the tool at rest.
        world.Step(1, 1.0f / 15.0f);
        Vec3 toTrainee = scene.trainee->Position() - scene.arrow->Position();
        toTrainee.y = 0.0f;
        EXPECT_TRUE(SameRotation(scene.arrow->Rotation(), engine::LookRotation(toTrainee)));
    }
}

TEST(ControlFlechaToolTest, AToolArrowWhoseToolIsMissingOnlyBobsAndIsLoggedEachFrame) {
    ArrowScene scene;
    TestWorld world{[&](engine::Scene& s) { scene.Build(s, "FPalanca"); }};
    // Deactivating the tool is enough to make the lookup by name miss it.
    world.Scene().Find("Palanca")->SetActive(false);
    world.Step(30);
    EXPECT_EQ(scene.arrow->Position().x, kArrowAt.x);
    EXPECT_GT(scene.arrow->Position().y, kArrowAt.y);
    // One error for each of the 30 frames: the failed lookup is neither remembered nor silenced,
    // and the arrow goes on bobbing.
    EXPECT_EQ(world.Log().ErrorCount(), 30u);
    EXPECT_EQ(world.Log().Lines().back().text, "FPalanca/ControlFlecha: empty reference to SceneObject");
}

}  // namespace
}  // namespace maniobra
