/*
 * Builds shader programs from good and broken sources and checks the text of the error thrown for
 * each, telling a compile failure from a link failure.
 */
#include "engine/window/GlProgram.h"

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/window/WindowError.h"

namespace engine {
namespace {

const char* const kVertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
const char* const kFragment = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";

TEST(GlProgramTest, BadStagesThrowWithTheCompilersWords) {
    testing_support::SharedWindow();  // the GL context
    // Returns the error's text, or an empty string when the program builds, so one string
    // comparison covers both outcomes.
    const auto message = [](const char* vertex, const char* fragment) {
        try {
            GlProgram program(vertex, fragment);
            return std::string();
        } catch (const WindowError& e) {
            return std::string(e.what());
        }
    };
    EXPECT_EQ(message(kVertex, kFragment), "");
    EXPECT_NE(message("#version 330 core\nvoid main() { nonsense; }\n", kFragment).find("does not compile: "),
              std::string::npos);
    // The vertex stage is the valid one here, so the error must come from the undeclared x in the
    // fragment stage.
    EXPECT_NE(message(kVertex, "#version 330 core\nvoid main() { x = 1; }\n").find("does not compile: "),
              std::string::npos);
    // Each stage compiles, but the fragment stage has no main function.
    EXPECT_NE(message(kVertex, "#version 330 core\nout vec4 c;\nvoid helper() { c = vec4(1.0); }\n")
                  .find("does not link: "),
              std::string::npos);
    GlProgram good(kVertex, kFragment);
    // As in OpenGL itself, -1 is the location of a uniform the program lacks, so asking for one
    // does not throw.
    EXPECT_EQ(good.Uniform("uMissing"), -1);
}

}  // namespace
}  // namespace engine
