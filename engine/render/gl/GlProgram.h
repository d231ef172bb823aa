#pragma once
// A linked GLSL program with its uniform locations looked up once by name.
#include <string>
#include <unordered_map>

#include "engine/render/gl/GlObjects.h"

namespace engine::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    // Compiles and links; on failure the object is empty and `error` holds
    // the driver's log.
    static ShaderProgram Build(const std::string& vertexSource, const std::string& fragmentSource,
                               std::string* error);

    explicit operator bool() const { return static_cast<bool>(program_); }
    void Use() const { UseProgram(program_.Id()); }
    GLuint Id() const { return program_.Id(); }
    // Location of a uniform (-1 when the program has none of that name).
    GLint Uniform(const char* name);

private:
    GlProgram program_;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::gl
