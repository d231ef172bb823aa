/*
 * Names each GL function once, in a macro table, and turns that table into typed function pointers
 * in engine::gl. Here the table produces the declarations; GlApi.cpp runs it again to define the
 * pointers as null, and a third time, inside Load, to fill them. Load therefore has to succeed
 * before any of them is called. Loaded() reports that state, and GlHandle asks it before deleting,
 * so that handles which outlive the context drop their names without a GL call. After Unload,
 * Loaded() stays false until Load has run again with success.
 */
#pragma once
// The entry points the backend uses, all in both OpenGL 3.3 core and
// OpenGL ES 3.0 (nothing desktop-only such as glClearDepth), loaded at run time
// through a caller-supplied lookup (SDL_GL_GetProcAddress), so nothing links
// against a particular GL library. Call as gl::Clear(...).
#include <GL/glcorearb.h>

#include <string>

namespace engine::gl {

// Each row gives the pointer type, the short name and the GL symbol, and X decides what to make of
// them. The glClear row becomes "extern PFNGLCLEARPROC Clear;" below, "PFNGLCLEARPROC Clear =
// nullptr;" in GlApi.cpp, and lookup("glClear") in Load. A new function needs one row here and
// nothing else. Its type must match its symbol, because Load casts the address it gets without a
// check. Load takes the rows in order and fails at the first missing one, so a function that some
// target context lacks would make the whole load fail there.
#define TREAD_GL_FUNCTIONS(X)                                                                              \
    X(PFNGLCLEARPROC, Clear, glClear)                                                                     \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                                      \
    X(PFNGLENABLEPROC, Enable, glEnable)                                                                  \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                                               \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                                         \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                                         \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)                                 \
    X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                                            \
    X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                                                         \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                                            \
    X(PFNGLSCISSORPROC, Scissor, glScissor)                                                               \
    X(PFNGLGETERRORPROC, GetError, glGetError)                                                            \
    X(PFNGLGETSTRINGPROC, GetString, glGetString)                                                         \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                                                   \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                                                   \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                                      \
    X(PFNGLFINISHPROC, Finish, glFinish)                                                                  \
    X(PFNGLFLUSHPROC, Flush, glFlush)                                                                     \
    X(PFNGLFENCESYNCPROC, FenceSync, glFenceSync)                                                         \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync, glClientWaitSync)                                          \
    X(PFNGLDELETESYNCPROC, DeleteSync, glDeleteSync)                                                      \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                                      \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                                             \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                                      \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                                      \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                                       \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)                              \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                                       \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray)               \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray, glDisableVertexAttribArray)            \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)                           \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor, glVertexAttribDivisor)                           \
    X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f, glVertexAttrib4f)                                          \
    X(PFNGLVERTEXATTRIB3FPROC, VertexAttrib3f, glVertexAttrib3f)                                          \
    X(PFNGLVERTEXATTRIB2FPROC, VertexAttrib2f, glVertexAttrib2f)                                          \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                                \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                                \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                                             \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                                    \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                                \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                                             \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                                \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)                              \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                                   \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                                \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                                             \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                                      \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                              \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                                         \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                                         \
    X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                                                         \
    X(PFNGLUNIFORM3FPROC, Uniform3f, glUniform3f)                                                         \
    X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                                                         \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                                    \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                                                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                                          \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                                                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                                      \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                                             \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                                             \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap)                                          \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                                       \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)                              \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                                       \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer)               \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus)                  \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)                                    \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)                           \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)                                    \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage)                           \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D)                        \
    X(PFNGLCOPYTEXSUBIMAGE2DPROC, CopyTexSubImage2D, glCopyTexSubImage2D)                                 \
    X(PFNGLGETACTIVEUNIFORMPROC, GetActiveUniform, glGetActiveUniform)                                    \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                                      \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                                                \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced, glDrawElementsInstanced)

// extern makes this a declaration only; the one definition is in GlApi.cpp. Without it, each
// source file that includes this header would define its own copy and the link would fail on
// duplicates. The names drop the gl prefix and live in a namespace, which keeps them apart from
// the global functions of a GL library. Inside a class, a member of the same name hides the
// pointer: in GlRenderTargets, Flush(key) is that class's own method, and the GL call would have
// to be written gl::Flush().
#define TREAD_GL_DECLARE(type, name, symbol) extern type name;
// The macro's own semicolon ends each declaration, so none follows here. What comes out are
// variables that hold addresses, not functions: Clear(mask) calls through whatever Load last
// stored, and before the first Load that is null. Unload leaves the stored addresses as they are
// and only lowers the flag. The helper macro is dropped right after use, while TREAD_GL_FUNCTIONS
// has to stay defined because GlApi.cpp expands it too. A // comment cannot go inside the table,
// since the joined lines would make it swallow the rows after it.
TREAD_GL_FUNCTIONS(TREAD_GL_DECLARE)
#undef TREAD_GL_DECLARE

using ProcLookup = void* (*)(const char* name);

// Loads every entry point; false with the first missing name in `error`.
bool Load(ProcLookup lookup, std::string* error);
// True after a successful Load and until Unload.
bool Loaded();
// Forgets the entry points when the context goes away; GL objects still
// alive after that are freed with the context, not one by one.
void Unload();

}  // namespace engine::gl
