/*
 * Maps names to shared shader objects. The table fills itself with the built-in shaders on first
 * use, whether that comes from Find, Register or Names, so no start-up call is needed. Shaders are
 * handed out as shared pointers, so replacing a name affects later lookups, while holders of the
 * old shader keep it alive.
 */
#include "engine/render/Shader.h"

#include <atomic>
#include <map>

#include "engine/log/Log.h"

namespace engine {
namespace {

// The transparent comparator std::less<> lets Find search with a string_view without building a
// string.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders = [] {
        std::map<std::string, std::shared_ptr<Shader>, std::less<>> m;
        auto add = [&m](const char* name, ShaderLighting l, BlendMode b, int q) {
            m[name] = std::make_shared<Shader>(name, l, b, q);
        };
        add("Lit", ShaderLighting::Lit, BlendMode::Opaque, kRenderQueueGeometry);
        // An object of its own with the same settings as "Lit": replacing or changing one leaves
        // the other as it is.
        add("Standard", ShaderLighting::Lit, BlendMode::Opaque, kRenderQueueGeometry);
        add("Unlit", ShaderLighting::Unlit, BlendMode::Opaque, kRenderQueueGeometry);
        add("Unlit/Color", ShaderLighting::Unlit, BlendMode::Opaque, kRenderQueueGeometry);
        add("Transparent", ShaderLighting::Lit, BlendMode::Alpha, kRenderQueueTransparent);
        add("Unlit/Transparent", ShaderLighting::Unlit, BlendMode::Alpha, kRenderQueueTransparent);
        add("Particles", ShaderLighting::Unlit, BlendMode::Additive, kRenderQueueTransparent);
        add("UI", ShaderLighting::Unlit, BlendMode::Alpha, kRenderQueueTransparent);
        return m;
    }();
    return shaders;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    if (it == r.end()) {
        Log::Warning("Shader '" + std::string(name) + "' not found");
        return nullptr;
    }
    return it->second;
}

void Shader::SetGlsl(std::string vertexSource, std::string fragmentSource) {
    // Unique across shaders: a backend's program cache cannot mistake a new
    // shader of the same name (at a reused address) for the old one.
    static std::atomic<uint64_t> versions{0};
    vertexSource_ = std::move(vertexSource);
    fragmentSource_ = std::move(fragmentSource);
    // The counter is raised before use, so the first sources get 1 and 0 means SetGlsl was never
    // called.
    sourceVersion_ = ++versions;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    // The name can still be read here: std::move only casts, and the pointer is emptied later, by
    // the assignment itself.
    Registry()[shader->Name()] = std::move(shader);
}

std::vector<std::string> Shader::Names() {
    std::vector<std::string> out;
    for (auto& [name, s] : Registry()) out.push_back(name);
    return out;
}

}  // namespace engine
