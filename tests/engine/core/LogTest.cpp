#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/StreamLogSink.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Keeps every line it is given (a test's file sink).
class CountingSink : public LogSink {
public:
    void Write(const LogLine& line) override {
        ++count;
        last = line.text;
    }
    std::size_t count = 0;
    std::string last;
};

class FailsEveryFrame : public Component {
public:
    void OnFrame() override { throw std::runtime_error("no target"); }
};

TEST(LogTest, TheMemoryBufferKeepsTheLastLinesAndEverySinkGetsThemAll) {
    Log log(3);
    auto& sink = static_cast<CountingSink&>(log.AddSink(std::make_unique<CountingSink>()));
    for (int i = 0; i < 5; ++i)
        log.Info("line " + std::to_string(i));
    log.Error("broken");
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines().front().text, "line 3");
    EXPECT_EQ(log.Memory().Dropped(), 3u);
    EXPECT_EQ(sink.count, 6u);
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.Contains("broken", LogLevel::Error));
    EXPECT_FALSE(log.Contains("line 0"));
}

// The sinks in order, the memory buffer first; a warning is counted apart from the errors.
TEST(LogTest, EverySinkGetsEachLineAtItsLevelAndWarningsAreNotErrors) {
    Log log;
    auto& sink = static_cast<CountingSink&>(log.AddSink(std::make_unique<CountingSink>()));
    std::ostringstream terminal;
    log.AddSink(std::make_unique<StreamLogSink>(terminal));
    log.Info("started");
    log.Warning("sound: no audio device");
    log.Error("Pared/X: no target");
    log.Warning("Network: dropped a message");
    EXPECT_EQ(terminal.str(),
              "[info] started\n[warning] sound: no audio device\n[error] Pared/X: no target\n"
              "[warning] Network: dropped a message\n");
    EXPECT_EQ(sink.count, 4u);
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_EQ(log.WarningCount(), 2u);
    EXPECT_TRUE(log.Contains("sound: no audio device", LogLevel::Warning));
    EXPECT_FALSE(log.Contains("sound: no audio device", LogLevel::Error));
    log.Clear();
    EXPECT_EQ(log.WarningCount(), 0u);
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LogTest, RepeatedFailuresAreWrittenInFullAFewTimesThenCountedOnceASecond) {
    Log log;
    for (int frame = 0; frame < 120; ++frame) {
        const double now = frame / 60.0;
        log.Failure("O/C: no target", now);
        if (frame % 2 == 0) log.Failure("O/D: other", now);  // a second run, counted apart
        log.Tick(now);
    }
    std::vector<std::string> lines;
    for (const LogLine& l : log.Lines())
        lines.push_back(l.text);
    // The third full lines are at frames 2 and 4; each count comes a second after its run's last line.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "O/C: no target", "O/D: other", "O/C: no target", "O/C: no target", "O/D: other",
                         "O/D: other", "O/C: no target (60 more times)", "O/D: other (30 more times)"}));
    EXPECT_EQ(log.ErrorCount(), 180u);
    // A run that stops is summed up at the next second and forgotten; it then starts again in full.
    log.Tick(2.5);
    EXPECT_TRUE(log.Contains("O/C: no target (57 more times)", LogLevel::Error));
    EXPECT_TRUE(log.Contains("O/D: other (27 more times)", LogLevel::Error));
    EXPECT_EQ(log.ErrorCount(), 180u);
    log.Tick(4.0);
    log.Failure("O/C: no target", 4.0);
    EXPECT_EQ(log.Lines().back().text, "O/C: no target");
}

TEST(LogTest, AHookFailingEveryFrameForAnHourKeepsTheLogBoundedAndShort) {
    TestWorld world([](Scene& s) { s.CreateObject("Pared").AddComponent<FailsEveryFrame>(); });
    auto& sink = static_cast<CountingSink&>(world.Log().AddSink(std::make_unique<CountingSink>()));
    constexpr int kFrames = 216000;  // an hour at 60 frames a second
    world.Step(kFrames);
    EXPECT_EQ(world.Log().ErrorCount(), static_cast<std::size_t>(kFrames));
    EXPECT_LE(world.Log().Lines().size(), Log::kDefaultCapacity);
    // Three lines in full, then one a second.
    EXPECT_GE(sink.count, 3600u);
    EXPECT_LE(sink.count, 3605u);
    EXPECT_EQ(sink.last.rfind("Pared/FailsEveryFrame: no target (", 0), 0u);
}

}  // namespace
}  // namespace engine
