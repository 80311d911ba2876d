#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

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

}  // namespace
}  // namespace engine
