#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/input/InputAction.h"
#include "engine/input/TrackedDevice.h"
#include "engine/core/MissingReference.h"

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

// Notes, per frame, what a component sees of the left button: down, held, up.
class ButtonWatcher : public Component {
public:
    struct Seen {
        bool down, held, up;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    void OnFrame() override {
        const Input& in = GetEngine().GetInput();
        seen.push_back({in.MouseButtonDown(MouseButton::Left), in.MouseButtonHeld(MouseButton::Left),
                        in.MouseButtonUp(MouseButton::Left)});
    }
};

TEST(InputTest, MouseButtonsArePressedHeldAndReleasedFrameByFrame) {
    ButtonWatcher* watcher = nullptr;
    TestWorld world([&](Scene& s) { watcher = &s.CreateObject("W").AddComponent<ButtonWatcher>(); });
    Input& input = world.engine.GetInput();
    struct Frame {
        std::vector<bool> events;  // true: press, false: release, in order, before the frame
        ButtonWatcher::Seen expected;
    };
    const std::vector<Frame> frames = {
        {{}, {false, false, false}},
        {{true}, {true, true, false}},              // went down
        {{}, {false, true, false}},                 // held
        {{true}, {false, true, false}},             // a press of a held button is no new press
        {{false}, {false, false, true}},            // released
        {{false}, {false, false, false}},           // a release of a free button is nothing
        {{true, false}, {true, false, true}},       // a click within one frame
        {{true, false, true}, {true, true, true}},  // a double click within one frame ends held
        {{false}, {false, false, true}},
    };
    for (const Frame& f : frames) {
        for (bool press : f.events) {
            if (press)
                input.PressMouseButton(MouseButton::Left);
            else
                input.ReleaseMouseButton(MouseButton::Left);
        }
        world.Step();
    }
    ASSERT_EQ(watcher->seen.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(watcher->seen[i], frames[i].expected) << "frame " << i;
    // The other buttons are apart.
    input.PressMouseButton(MouseButton::Right);
    EXPECT_TRUE(input.MouseButtonHeld(MouseButton::Right));
    EXPECT_FALSE(input.MouseButtonHeld(MouseButton::Left));
    EXPECT_FALSE(input.MouseButtonDown(MouseButton::Middle));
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
