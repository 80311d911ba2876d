// The program `maniobra` run as a user runs it: arguments, environment and standard output, each run
// with a time limit.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Where the program's standard output goes: into a pipe that the test reads, to a device on which
// writes fail for lack of space, or nowhere, with the descriptor closed before the program starts.
enum class Output { Pipe, Full, Closed };

// What one run left behind. A run that could not get its pipes also keeps the code -1, which no
// test here expects.
struct Finished {
    int code = -1;  // exit code, or -1 when killed
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Runs the program with `args`; `unset` names environment variables it runs without.
Finished RunProgram(const std::vector<std::string>& args, Output output = Output::Pipe,
                    const std::vector<std::string>& unset = {},
                    std::chrono::seconds limit = std::chrono::seconds(60)) {
    // Both pipes are made for each output mode. With Full or Closed nothing writes to the first
    // one, so it reports its end and `out` stays empty.
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        // Done after the fork, so the variables vanish for the program alone and the test process
        // keeps its own environment.
        for (const std::string& name : unset)
            unsetenv(name.c_str());
        if (output == Output::Pipe) dup2(outPipe[1], STDOUT_FILENO);
        if (output == Output::Full) dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
        if (output == Output::Closed) close(STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        // The duplicates on descriptors 1 and 2 are what the program uses. An original write end
        // left open would be inherited and would keep its pipe from ending while the program runs.
        close(outPipe[0]);
        close(outPipe[1]);
        close(errPipe[0]);
        close(errPipe[1]);
        // The first argument is the program path by convention. The casts are needed because execv
        // takes pointers to non-const characters, though it does not change the strings.
        std::vector<char*> argv{const_cast<char*>(MANIOBRA_PROGRAM)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(MANIOBRA_PROGRAM, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, which would otherwise run or be written twice.
        _exit(127);
    }
    // The parent must give up its write ends, or its reads would never see the end of the output.
    close(outPipe[1]);
    close(errPipe[1]);
    Finished run;
    // One deadline covers the whole run, so a program that keeps printing a little cannot extend
    // its time.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* into[2] = {&run.out, &run.err};
    // Counts the pipes that have not ended yet; the loop runs until both have.
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // The loop is left with the pipes still open. They are closed below, where the killed
            // process is also reaped, and the code stays -1 because it did not exit by itself.
            run.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        // Zero means the time ran out and a negative result can be an interrupting signal; both go
        // back to the deadline check above.
        if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            // A finished pipe has descriptor -1, which poll ignores. A hang-up can come without
            // readable data, and the read below then returns 0 and retires the pipe.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& f : fds) {
        if (f.fd >= 0) close(f.fd);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
    return run;
}

// Counts line ends, so text without a final newline does not count as a line: "a\nb" gives 1.
int Lines(const std::string& text) {
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

// Runs the program once for each row and checks the exit code and both streams. Code 2 goes with a
// refused command line, and code 1 with a failure while carrying out an accepted one.
TEST(ProgramTest, CommandLinesAreAnsweredWithTheirExitCodeAndANamedMessage) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;  // one line on standard error holding this; empty: standard error stays empty
        std::string out = {};
        Output output = Output::Pipe;
    };
    // Rows that leave out the last fields expect nothing particular on standard output and run
    // with a pipe. Several values sit just outside a limit, such as 5184001 frames against
    // 5184000, or 0 and 1001 against a range from 1 to 1000.
    const std::vector<Case> cases = {
        {{"--help"}, 0, "", "usage: maniobra"},
        {{"--scene", "DesktopScene", "--help"}, 0, "", "--fail-on-error"},
        {{"--bogus"}, 2, "unknown option --bogus"},
        {{"extra"}, 2, "unexpected argument \"extra\""},
        {{"--headless", "--frames", "abc"}, 2, "--frames needs a whole number from 1 up, got \"abc\""},
        {{"--headless", "--frames", "0"}, 2, "--frames needs a whole number from 1 up, got \"0\""},
        {{"--headless", "--frames", "-3"}, 2, "--frames needs a whole number from 1 up, got \"-3\""},
        {{"--headless", "--frames", "5184001"}, 2, "--frames takes at most 5184000"},
        {{"--headless", "--frames"}, 2, "--frames needs a N after it"},
        {{"--screenshot"}, 2, "--screenshot needs a FILE after it"},
        {{"--screenshot", "--frames", "3"}, 2, "--screenshot needs a FILE after it"},
        {{"--screenshot", ""}, 2, "--screenshot needs a file name"},
        {{"--headless", "--scene"}, 2, "--scene needs a NAME after it"},
        {{"--headless", "--scene", ""}, 2, "no scene \"\" in the build list"},
        {{"--headless", "--scene", "Nada"}, 2, "no scene \"Nada\" in the build list"},
        {{"--headless", "--headless"}, 2, "--headless is given twice"},
        {{"--headless", "--frames", "2", "--frames", "3"}, 2, "--frames is given twice"},
        {{"--fail-on-error"}, 2, "--fail-on-error does nothing without --headless"},
        {{"--frames", "10"}, 2, "--frames does nothing without --screenshot or --headless"},
        {{"--headless", "--fullscreen"}, 2, "--fullscreen does nothing with --headless"},
        {{"--headless", "--gizmos"}, 2, "--gizmos does nothing with --headless"},
        {{"--headless", "--services", "nowhere"}, 2, "--services needs HOST:PORT, got \"nowhere\""},
        {{"--list-scenes", "--services", "127.0.0.1:7777"}, 2, "--services does nothing with --list-scenes"},
        {{"--list-scenes", "--scene", "DesktopScene"}, 2, "--scene does nothing with --list-scenes"},
        {{"--fullscreen", "--size", "800x600"}, 2, "--size does nothing with --fullscreen"},
        {{"--size", "800"}, 2, "--size needs WIDTHxHEIGHT in pixels"},
        {{"--max-fps", "0"}, 2, "--max-fps needs a whole number from 1 to 1000, got \"0\""},
        {{"--max-fps", "1001"}, 2, "--max-fps needs a whole number from 1 to 1000, got \"1001\""},
        {{"--max-fps", "30.5"}, 2, "--max-fps needs a whole number from 1 to 1000, got \"30.5\""},
        {{"--max-fps"}, 2, "--max-fps needs a N after it"},
        {{"--screenshot", "x.png", "--max-fps", "30"}, 2, "--max-fps does nothing with --screenshot"},
        {{"--headless", "--max-fps", "30"}, 2, "--max-fps does nothing with --headless"},
        {{"--help"}, 0, "", "--max-fps N"},
        {{"--size", "100x100"}, 2, "--size needs WIDTHxHEIGHT in pixels"},
        {{"--headless", "--screenshot", "x.png"}, 2, "--headless and --screenshot do not go together"},
        {{"--screenshot", "/no-such-folder/shot.png"},
         1,
         "cannot write the screenshot to /no-such-folder/shot.png"},
        {{"--screenshot", "/tmp"}, 1, "cannot write the screenshot to /tmp"},
        {{"--list-scenes"}, 0, "", "desktop 0 DesktopScene\n"},
        {{"--list-scenes"}, 0, "", "headset 0 LobbyScene\n"},
        {{"--list-scenes", "--headset"}, 2, "--headset does nothing with --list-scenes"},
        {{"--headless", "--headset", "--headset"}, 2, "--headset is given twice"},
        {{"--headless", "--frames", "3", "--headset"}, 0, "", "ran 3 frames of \"LobbyScene\""},
        {{"--headless", "--frames", "3"}, 0, "", "ran 3 frames of \"DesktopScene\""},
        {{"--headless", "--frames", "3", "--headset", "--scene", "DesktopScene"},
         0,
         "",
         "ran 3 frames of \"DesktopScene\""},
        {{"--list-scenes"}, 1, "cannot write to standard output", "", Output::Full},
        {{"--help"}, 1, "cannot write to standard output", "", Output::Full},
        {{"--list-scenes"}, 1, "standard output is closed", "", Output::Closed},
        {{"--headless", "--frames", "3", "--scene", "OfflineScene"},
         0,
         "",
         "ran 3 frames of \"OfflineScene\""},
        {{"--headless", "--frames", "3"}, 1, "cannot write to standard output", "", Output::Full},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += " [" + a + "]";
        const Finished run = RunProgram(c.args, c.output);
        // A hang ends the test here, since waiting out the limit again for each later row could
        // take very long.
        ASSERT_FALSE(run.timedOut) << line;
        EXPECT_EQ(run.code, c.code) << line << '\n' << run.err;
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "") << line;
        } else {
            // Exactly one line: the refusal must come without extra log output around it.
            EXPECT_EQ(Lines(run.err), 1) << line << '\n' << run.err;
            EXPECT_NE(run.err.find(c.err), std::string::npos) << line << '\n' << run.err;
        }
        // An empty expectation is found at position 0 and so passes with whatever was printed.
        EXPECT_NE(run.out.find(c.out), std::string::npos) << line << '\n' << run.out;
        // Nothing is loaded or drawn before a bad command line is refused.
        if (c.code == 2) {
            EXPECT_EQ(run.out, "") << line;
        }
    }
}

// Without a mode option the program wants a window. Removing the display variables and the runtime
// folder takes away the ways to find one, even when the tests run on a desktop.
TEST(ProgramTest, WithoutADisplayTheWindowIsRefusedAtOnce) {
    const Finished run =
        RunProgram({}, Output::Pipe, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"},
                   std::chrono::seconds(30));
    ASSERT_FALSE(run.timedOut) << "the program kept running without a display";
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    // The one line has to name the cause and also the two modes that work without a display.
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--screenshot"), std::string::npos) << run.err;
}

}  // namespace
