#pragma once
#include <string>

namespace engine {

// A linked GL shader program; needs a current GL context for its whole life. Throws WindowError with
// the compiler's log when a stage does not compile or link.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    void Use() const;
    // -1 for a uniform the program does not have (GL ignores sets to it).
    int Uniform(const char* name) const;
    unsigned Id() const { return id; }

private:
    unsigned id = 0;
};

}  // namespace engine
