/*
 * Each maker asks GL for one new name and hands it to an owning handle; a successful Load must
 * come first, since the function pointers start null.
 */
#include "engine/render/gl/GlObjects.h"

namespace engine::gl {

GlBuffer MakeBuffer() {
    GLuint id = 0;
    GenBuffers(1, &id);
    return GlBuffer(id);
}
GlVertexArray MakeVertexArray() {
    GLuint id = 0;
    GenVertexArrays(1, &id);
    return GlVertexArray(id);
}
GlTexture MakeTexture() {
    GLuint id = 0;
    GenTextures(1, &id);
    return GlTexture(id);
}
GlFramebuffer MakeFramebuffer() {
    GLuint id = 0;
    GenFramebuffers(1, &id);
    return GlFramebuffer(id);
}
GlRenderbuffer MakeRenderbuffer() {
    GLuint id = 0;
    GenRenderbuffers(1, &id);
    return GlRenderbuffer(id);
}

}  // namespace engine::gl
