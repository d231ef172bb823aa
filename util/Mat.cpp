/*
 * Finds a renderer's material by the start of its name and rewrites a material's blending, depth
 * writing, shader keywords and queue for a chosen mode. The two functions share no state, so a
 * found material can be passed on to the second.
 */
#include "util/Mat.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Mat {

std::shared_ptr<engine::Material> FindName(engine::GameObject& go, std::string_view name) {
    auto* renderer = go.GetComponent<engine::Renderer>();
    if (!renderer) return nullptr;
    // Empty slots are skipped; the first match in slot order wins, and an empty prefix matches the
    // first non-null material.
    for (const auto& m : renderer->GetMaterials())
        if (m && std::string_view(m->Name()).starts_with(name)) return m;
    return nullptr;
}

void RenMode(engine::Material& mat, RenderingMode rm) {
    struct Mode {
        int src, dst, zwrite;
        bool alphaTest, alphaBlend, premultiply;
        int queue;
    };
    Mode mode{};
    switch (rm) {
        case RenderingMode::Opaque: mode = {1, 0, 1, false, false, false, -1}; break;
        case RenderingMode::Cutout: mode = {1, 0, 1, true, false, false, 2450}; break;
        case RenderingMode::Fade: mode = {5, 10, 0, false, true, false, 3000}; break;
        case RenderingMode::Transparent: mode = {1, 10, 0, false, false, true, 3000}; break;
        default: return;
    }
    mat.SetInt("_SrcBlend", mode.src);
    mat.SetInt("_DstBlend", mode.dst);
    mat.SetInt("_ZWrite", mode.zwrite);
    // All three keywords are set either way, so one left on by an earlier mode is switched off.
    auto keyword = [&](const char* name, bool on) { on ? mat.EnableKeyword(name) : mat.DisableKeyword(name); };
    keyword("_ALPHATEST_ON", mode.alphaTest);
    keyword("_ALPHABLEND_ON", mode.alphaBlend);
    keyword("_ALPHAPREMULTIPLY_ON", mode.premultiply);
    mat.SetRenderQueue(mode.queue);
}

}  // namespace Mat
