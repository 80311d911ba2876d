/*
 * Checks that raising an Event calls its bindings in the order they were bound, and that one bad
 * target does not keep the rest from running. A raiser owns the event, three listeners append
 * lines to a shared list, and the tests compare that list with the log. Errors carry the raiser's
 * name when the target is gone and the target's own name when it throws.
 */
#include "engine/scene/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Shared by the listeners and kept between tests; SetUp empties it.
std::vector<std::string> calls;

class Raiser : public Component {
public:
    Event<float> changed;
};

class Listener : public Component {
public:
    std::string label;
    // The cast keeps the text short: 3.0 is noted as "b 3" and not with six decimals.
    void Take(float value) { calls.push_back(label + " " + std::to_string(static_cast<int>(value))); }
    void Fail(float) { throw std::runtime_error("cannot take it"); }
};

struct EventTest : ::testing::Test {
    Raiser* raiser = nullptr;
    Listener* first = nullptr;
    Listener* second = nullptr;
    Listener* third = nullptr;
    // Declared after the pointers its builder sets, so their null initialisers cannot overwrite
    // them.
    TestWorld world{[this](Scene& s) {
        raiser = &s.CreateObject("Slider").AddComponent<Raiser>();
        first = &s.CreateObject("A").AddComponent<Listener>();
        second = &s.CreateObject("B").AddComponent<Listener>();
        third = &s.CreateObject("C").AddComponent<Listener>();
    }};
    void SetUp() override {
        calls.clear();
        first->label = "a";
        second->label = "b";
        third->label = "c";
    }
};

TEST_F(EventTest, BindingsRunInTheOrderTheyWereBoundWithTheValue) {
    raiser->changed.Bind(*second, &Listener::Take);
    raiser->changed.Bind(*first, &Listener::Take);
    // A lambda is bound together with a component, which stands as its target just as with a
    // member function.
    raiser->changed.Bind(*third,
                         [&](float v) { calls.push_back("lambda " + std::to_string(static_cast<int>(v))); });
    raiser->changed.Raise(*raiser, 3.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b 3", "a 3", "lambda 3"}));
}

TEST_F(EventTest, ADestroyedTargetIsSkippedWithAnErrorLineAndTheRestRun) {
    raiser->changed.Bind(*first, &Listener::Take);
    raiser->changed.Bind(*second, &Listener::Take);
    raiser->changed.Bind(*third, &Listener::Take);
    world.Scene().Destroy(second->Object());
    // The frame completes the destruction, so the raise meets a binding whose target no longer
    // exists.
    world.Step();
    raiser->changed.Raise(*raiser, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a 1", "c 1"}));
    ASSERT_EQ(world.Log().ErrorCount(), 1u);
    EXPECT_EQ(world.Log().Lines().back().text, "Slider/Raiser: destroyed reference to Component");
}

TEST_F(EventTest, AFailingTargetIsLoggedUnderItsOwnNameAndTheRestRun) {
    raiser->changed.Bind(*first, &Listener::Fail);
    raiser->changed.Bind(*second, &Listener::Take);
    raiser->changed.Raise(*raiser, 2.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"b 2"});
    EXPECT_TRUE(world.Log().Contains("A/Listener: cannot take it", LogLevel::Error));
}

TEST_F(EventTest, ABindingMadeDuringARaiseJoinsFromTheNextOne) {
    raiser->changed.Bind(*first, [&](float) {
        calls.push_back("binds");
        // This binds again while the event is being raised, and the new binding is left out of the
        // raise in progress.
        raiser->changed.Bind(*second, &Listener::Take);
    });
    raiser->changed.Raise(*raiser, 5.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"binds"});
    calls.clear();
    raiser->changed.Raise(*raiser, 6.0f);
    // The second raise adds another binding too, yet "b 6" appears once: the one from the first
    // raise runs and the new one waits.
    EXPECT_EQ(calls, (std::vector<std::string>{"binds", "b 6"}));
}

}  // namespace
}  // namespace engine
