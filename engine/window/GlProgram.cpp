/*
 * Builds a GL program from two shader sources and owns its id until destruction. The constructor
 * compiles both stages, links them and passes each result through Check, which turns a failure
 * into an exception carrying the driver's log.
 */
#include "engine/window/GlProgram.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "engine/window/WindowError.h"

namespace engine {

namespace {

// Throws with the compiler's log (deleting the object) unless the compile or link went through.
void Check(GLuint object, bool isProgram, const char* failure) {
    GLint ok = 0;
    isProgram ? glGetProgramiv(object, GL_LINK_STATUS, &ok) : glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
    if (ok) return;
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so that text.data() is a valid empty string even when the driver
    // reports no log.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    // Deleted only after the log is read, since the log goes with the object.
    isProgram ? glDeleteProgram(object) : glDeleteShader(object);
    throw WindowError(std::string(failure) + ": " + text.data());
}

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    Check(shader, false, "shader does not compile");
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the finished vertex shader
        // has to be freed here.
        glDeleteShader(vertex);
        throw;
    }
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // GL only marks an attached shader for deletion, so both go when the program is deleted,
    // including when Check deletes it after a failed link.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    Check(id, true, "shader program does not link");
}

GlProgram::~GlProgram() { glDeleteProgram(id); }

void GlProgram::Use() const { glUseProgram(id); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id, name); }

}  // namespace engine
