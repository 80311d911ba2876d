#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/input/InputAction.h"
#include "engine/input/TrackedDevice.h"
#include "engine/scene/MissingReference.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Notes whether E went down in each frame it sees.
class KeyWatcher : public Component {
public:
    std::vector<bool> seen;
    void OnFrame() override { seen.push_back(GetEngine().GetInput().KeyDown(Key::E)); }
};

TEST(InputTest, AKeyIsDownOnlyInTheFrameItWentDown) {
    KeyWatcher* watcher = nullptr;
    TestWorld world([&](Scene& s) { watcher = &s.CreateObject("W").AddComponent<KeyWatcher>(); });
    Input& input = world.engine.GetInput();
    input.PressKey(Key::E);
    world.Step();
    input.PressKey(Key::E);  // still held: no new press
    world.Step();
    input.ReleaseKey(Key::E);
    input.PressKey(Key::E);
    world.Step();
    EXPECT_EQ(watcher->seen, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(input.KeyHeld(Key::E));
    EXPECT_EQ(input.Axis("Horizontal"), 0.0f);
    input.SetAxis("Horizontal", -1.0f);
    EXPECT_EQ(input.Axis("Horizontal"), -1.0f);
}

TEST(InputTest, BoundActionsAndTrackedDevicesReadWhatTheProgramFeeds) {
    Input input;
    const InputAction grip{"RightGrip"};
    const TrackedDevice head{"Head"};
    EXPECT_EQ(grip.ReadValue(input), 0.0f);
    EXPECT_FALSE(head.ReadPose(input));
    input.SetActionValue("RightGrip", 0.75f);
    input.SetDevicePose("Head", {{0.0f, 1.7f, 0.1f}, Euler(0.0f, 20.0f, 0.0f)});
    EXPECT_EQ(grip.ReadValue(input), 0.75f);
    ASSERT_TRUE(head.ReadPose(input));
    EXPECT_EQ(head.ReadPose(input)->position, Vec3(0.0f, 1.7f, 0.1f));
    // Left unbound in the scene: a configuration error, like an empty reference.
    EXPECT_THROW(InputAction{}.ReadValue(input), MissingReference);
    EXPECT_THROW(TrackedDevice{}.ReadPose(input), MissingReference);
}

}  // namespace
}  // namespace engine
