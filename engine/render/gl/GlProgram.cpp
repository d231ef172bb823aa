/*
 * Turns GLSL source into a linked program and finds its uniforms. Build compiles the vertex
 * shader, then the fragment shader, then links, and stops at the first step that fails. The
 * program moves into the result only after a good link, so a failed build tests false.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace engine::gl {
namespace {

GlShader Compile(GLenum kind, const std::string& source, std::string* error) {
    GlShader shader(CreateShader(kind));
    const char* text = source.c_str();
    ShaderSource(shader.Id(), 1, &text, nullptr);
    CompileShader(shader.Id());
    GLint ok = 0;
    GetShaderiv(shader.Id(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        GetShaderiv(shader.Id(), GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the closing zero. Keeping at least one zeroed byte makes
        // log.data() a valid empty string when the driver has no log.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        GetShaderInfoLog(shader.Id(), static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        return {};
    }
    return shader;
}

}  // namespace

ShaderProgram ShaderProgram::Build(const std::string& vs, const std::string& fs, std::string* error) {
    ShaderProgram result;
    GlShader v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return result;
    GlShader f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) return result;
    // The shader handles delete their shaders on return; GL keeps an attached shader alive until
    // the program goes.
    GlProgram program(CreateProgram());
    AttachShader(program.Id(), v.Id());
    AttachShader(program.Id(), f.Id());
    LinkProgram(program.Id());
    GLint ok = 0;
    GetProgramiv(program.Id(), GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        GetProgramiv(program.Id(), GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        GetProgramInfoLog(program.Id(), static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error) *error = std::string("link: ") + log.data();
        return result;
    }
    result.program_ = std::move(program);
    return result;
}

GLint ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = GetUniformLocation(program_.Id(), name);
    // A -1 is stored too, so a missing name asks the driver once.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace engine::gl
