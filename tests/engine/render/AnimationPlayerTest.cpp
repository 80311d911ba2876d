/*
 * Steps a small world by hand and checks how an AnimationPlayer moves a light's intensity along a
 * curve and calls the events bound to it. The fixture puts the light, an event counter and the
 * player on one object, and the test keeps its own shared pointer to the clip, so it can change
 * looping or events while the player runs. Each frame advances the clip time, and the counter
 * notes the time it reads from the player inside each event.
 */
#include "engine/render/AnimationPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestWorld.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Counts its calls and remembers the clip time of each.
class Counter : public Component {
public:
    // The time is read while the event runs, so it shows the event's own place in the clip: the
    // event at 0 gives 0.0 although that frame ends at 0.25.
    void Hit() { times.push_back(player->Time()); }
    void Fail() { throw MissingReference("broken"); }
    AnimationPlayer* player = nullptr;
    std::vector<float> times;
};

TEST(AnimationCurveTest, LinearBetweenKeysAndHeldOutside) {
    // The first key lies after 0, so times on both sides of the keys can be tried. At 0.7, halfway
    // from 0.4 to 1.0, the value is halfway from 8 to 2, which is 5.
    const AnimationCurve curve{"intensity", {{0.2f, 0.0f}, {0.4f, 8.0f}, {1.0f, 2.0f}}};
    struct Case {
        float time;
        float value;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.2f, 0.0f}, Case{0.3f, 4.0f}, Case{0.4f, 8.0f},
                          Case{0.7f, 5.0f}, Case{1.0f, 2.0f}, Case{3.0f, 2.0f}})
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;
    // A curve without keys gives 0.
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
}

struct AnimationPlayerTest : ::testing::Test {
    Light* light = nullptr;
    AnimationPlayer* player = nullptr;
    Counter* counter = nullptr;
    std::shared_ptr<AnimationClip> clip = std::make_shared<AnimationClip>();
    // Declared last because its builder writes the pointers and uses the clip above. Members are
    // initialised in order, so an earlier world would have its pointers set back to null.
    TestWorld world{[this](Scene& s) {
        SceneObject& sky = s.CreateObject("Cielo");
        light = &sky.AddComponent<Light>(LightKind::Directional, Color::White(), 0.0f);
        counter = &sky.AddComponent<Counter>();
        player = &sky.AddComponent<AnimationPlayer>();
        counter->player = player;
        clip->name = "Relampago";
        clip->length = 1.0f;
        clip->loop = true;
        clip->curves = {{"intensity", {{0.0f, 0.0f}, {0.5f, 10.0f}, {0.6f, 0.0f}}}};
        clip->events = {{0.0f, "Hit"}, {0.5f, "Hit"}};
        player->clip = clip;
        player->BindProperty("intensity", *light, &Light::intensity);
        player->BindEvent("Hit", *counter, &Counter::Hit);
    }};
};

TEST_F(AnimationPlayerTest, TheFlashLoopsAndItsEventsRunAtTheirTimesOnEveryPass) {
    world.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(light->intensity, 5.0f);
    EXPECT_EQ(counter->times, (std::vector<float>{0.0f})) << "the event at 0 runs in the first frame";
    world.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(light->intensity, 10.0f);
    EXPECT_EQ(counter->times.size(), 2u);
    // The clip reaches 1.0, its length, and wraps to 0, so the event at 0 runs for the second
    // pass.
    world.Step(2, 0.25f);  // to the end of the first pass and into the second
    EXPECT_EQ(counter->times.size(), 3u);
    EXPECT_FLOAT_EQ(player->Time(), 0.0f);
    // One long frame over two passes runs both passes' events.
    world.Step(1, 2.1f);
    // From 0, 2.1 seconds cross 0.5, 1.0, 1.5 and 2.0, which adds four events to the three before.
    // The rest, 0.1, gives an intensity of 0.1 / 0.5 * 10 = 2.
    EXPECT_EQ(counter->times.size(), 7u);
    EXPECT_NEAR(player->Time(), 0.1f, 1e-5f);
    EXPECT_NEAR(light->intensity, 2.0f, 1e-4f);
    EXPECT_EQ(world.Log().ErrorCount(), 0u);
}

TEST_F(AnimationPlayerTest, StoppedTimeHoldsTheClipAndAClipOnceEndsAtItsLastPose) {
    world.Step(1, 0.25f);
    world.engine.SetTimeScale(0.0f);
    world.Step(30, 0.25f);
    EXPECT_FLOAT_EQ(player->Time(), 0.25f);
    EXPECT_EQ(counter->times.size(), 1u);
    world.engine.SetTimeScale(1.0f);
    // Without looping, 0.25 plus four steps of 0.25 would be 1.25; the time is held at 1.0 and
    // playing turns false. The event at 0.5 is the one added call.
    clip->loop = false;
    world.Step(4, 0.25f);
    EXPECT_FALSE(player->playing);
    EXPECT_FLOAT_EQ(player->Time(), 1.0f);
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);
    EXPECT_EQ(counter->times.size(), 2u);
}

TEST_F(AnimationPlayerTest, AFailingOrGoneTargetIsLoggedAndTheOtherEventsStillRun) {
    // All four events share one time, so they fall due in the same frame, with the working one
    // last. The first step stops at 0.05, before them, and the second crosses 0.1.
    clip->events = {{0.1f, "Fail"}, {0.1f, "Gone"}, {0.1f, "Missing"}, {0.1f, "Hit"}};
    player->BindEvent("Fail", *counter, &Counter::Fail);
    Counter& gone = world.Scene().CreateObject("Nube").AddComponent<Counter>();
    player->BindEvent("Gone", gone, &Counter::Hit);
    world.Scene().Destroy(gone.Object());
    world.Step(1, 0.05f);
    world.Step(1, 0.1f);
    EXPECT_EQ(counter->times.size(), 1u);
    // A throwing target is logged under its own name; a destroyed or unbound one is logged under
    // the player's.
    EXPECT_TRUE(world.Log().Contains("Cielo/Counter: broken", LogLevel::Error));
    EXPECT_TRUE(
        world.Log().Contains("Cielo/AnimationPlayer: destroyed reference to Component", LogLevel::Error));
    EXPECT_TRUE(world.Log().Contains(
        "Cielo/AnimationPlayer: animation event \"Missing\" of \"Relampago\" is not bound", LogLevel::Error));
}

}  // namespace
}  // namespace engine
