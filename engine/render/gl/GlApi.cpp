/*
 * Defines the GL function pointers, null at first, and fills them through a lookup; g_loaded turns
 * true only once every one has been found.
 */
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

#define TREAD_GL_DEFINE(type, name, symbol) type name = nullptr;
TREAD_GL_FUNCTIONS(TREAD_GL_DEFINE)
#undef TREAD_GL_DEFINE

namespace {
bool g_loaded = false;
}

bool Load(ProcLookup lookup, std::string* error) {
    // Cleared first, so a load that fails part way leaves Loaded() false, even though the pointers
    // found before the failure stay set.
    g_loaded = false;
    if (!lookup) {
        if (error) *error = "no GL lookup function";
        return false;
    }
#define TREAD_GL_LOAD(type, name, symbol)                                   \
    name = reinterpret_cast<type>(lookup(#symbol));                         \
    if (!name) {                                                            \
        if (error) *error = "OpenGL function " #symbol " is not available"; \
        return false;                                                       \
    }
    TREAD_GL_FUNCTIONS(TREAD_GL_LOAD)
#undef TREAD_GL_LOAD
    g_loaded = true;
    return true;
}

bool Loaded() { return g_loaded; }
void Unload() { g_loaded = false; }

}  // namespace engine::gl
