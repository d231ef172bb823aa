#pragma once
// Owning wrappers of GL object names: each deletes its object when it goes
// away, and moves but never copies. They need a current context to live.
#include <utility>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

// Holds one GL name and deletes it with Deleter::Delete.
template <class Deleter>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : id_(id) {}
    ~GlHandle() { Reset(); }
    GlHandle(GlHandle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlHandle& operator=(GlHandle&& o) noexcept {
        if (this != &o) {
            Reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset() {
        if (id_ && Loaded()) Deleter::Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

struct BufferDeleter { static void Delete(GLuint id) { DeleteBuffers(1, &id); } };
struct VertexArrayDeleter { static void Delete(GLuint id) { DeleteVertexArrays(1, &id); } };
struct TextureDeleter { static void Delete(GLuint id) { DeleteTextures(1, &id); } };
struct FramebufferDeleter { static void Delete(GLuint id) { DeleteFramebuffers(1, &id); } };
struct RenderbufferDeleter { static void Delete(GLuint id) { DeleteRenderbuffers(1, &id); } };
struct ShaderDeleter { static void Delete(GLuint id) { DeleteShader(id); } };
struct ProgramDeleter { static void Delete(GLuint id) { DeleteProgram(id); } };

using GlBuffer = GlHandle<BufferDeleter>;
using GlVertexArray = GlHandle<VertexArrayDeleter>;
using GlTexture = GlHandle<TextureDeleter>;
using GlFramebuffer = GlHandle<FramebufferDeleter>;
using GlRenderbuffer = GlHandle<RenderbufferDeleter>;
using GlShader = GlHandle<ShaderDeleter>;
using GlProgram = GlHandle<ProgramDeleter>;

// Makers that generate a fresh name.
GlBuffer MakeBuffer();
GlVertexArray MakeVertexArray();
GlTexture MakeTexture();
GlFramebuffer MakeFramebuffer();
GlRenderbuffer MakeRenderbuffer();

}  // namespace engine::gl
