/*
 * Sends each blit down one of two paths, chosen by the destination. A Gpu target goes to the
 * installed backend, or is merely counted if there is none. A Cpu target is painted here: the
 * shader's name looks up a per-pixel function, and each result goes into a buffer that replaces
 * the target's pixels at the end. The counters, backend pointer and function table are shared by
 * the whole process and have no lock.
 */
#include "engine/render/Graphics.h"

#include <map>

namespace engine {
namespace {

GraphicsStats stats;
GpuTargets* gpuTargets = nullptr;

// Built on first use, so a registration made during static initialisation elsewhere still finds a
// live map.
std::map<std::string, BlitFunction>& BlitFunctions() {
    static std::map<std::string, BlitFunction> fns;
    return fns;
}

// Repeat keeps the fraction: 1.25 gives 0.25 and -0.25 gives 0.75. NaN or infinity becomes 0, so
// no undefined texel index is computed from it.
float WrapCoord(float t, WrapMode mode) {
    if (!Mathf::IsFinite(t)) return 0.0f;
    if (mode == WrapMode::Repeat) return t - Mathf::Floor(t);
    return Mathf::Clamp01(t);
}

Color SampleTexture2D(const Texture2D& t, float u, float v) {
    const int w = t.Width(), h = t.Height();
    // Texel centres sit at half positions, hence the shift. With w = 4 and u = 0.5, fx is 1.5, so
    // texels 1 and 2 are mixed half and half.
    const float fx = u * w - 0.5f, fy = v * h - 0.5f;
    const int x0 = Mathf::FloorToInt(fx), y0 = Mathf::FloorToInt(fy);
    const float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) {
        if (t.Wrap() == WrapMode::Repeat) {
            // The left neighbour can be -1, and % keeps the sign: for w = 4, -1 becomes 3, the
            // opposite edge.
            x = ((x % w) + w) % w;
            y = ((y % h) + h) % h;
        }
        return t.GetPixel(x, y);  // clamps
    };
    if (t.Filter() == FilterMode::Point) return at(Mathf::FloorToInt(u * w), Mathf::FloorToInt(v * h));
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

}  // namespace

Color Graphics::SampleTexture(const Texture& texture, float u, float v) {
    u = WrapCoord(u, texture.Wrap());
    v = WrapCoord(v, texture.Wrap());
    if (auto* t2 = dynamic_cast<const Texture2D*>(&texture)) return SampleTexture2D(*t2, u, v);
    if (auto* rt = dynamic_cast<const RenderTexture*>(&texture)) return rt->Sample(u, v);
    return Color::clear;
}

void Graphics::RegisterBlitFunction(const std::string& shaderName, BlitFunction fn) {
    if (fn) {
        BlitFunctions()[shaderName] = std::move(fn);
    } else {
        BlitFunctions().erase(shaderName);
    }
}

GraphicsStats Graphics::Stats() { return stats; }
void Graphics::ResetStats() { stats = {}; }
bool Graphics::HasGpu() { return gpuTargets != nullptr; }
void Graphics::SetGpuTargets(GpuTargets* targets) { gpuTargets = targets; }
GpuTargets* Graphics::Gpu() { return gpuTargets; }

void Graphics::Blit(const Texture* source, RenderTexture& dest, const Material* material) {
    if (dest.OnGpu()) {
        if (!gpuTargets) {
            ++stats.skippedBlits;  // headless: painting costs nothing
            return;
        }
        ++stats.gpuBlits;
        gpuTargets->Blit(source, dest, material);
        return;
    }
    ++stats.cpuBlits;
    const BlitFunction* fn = nullptr;
    if (material) {
        // fn points into the map, so a blit function must not unregister its own shader while it
        // runs.
        auto it = BlitFunctions().find(material->GetShader()->Name());
        if (it != BlitFunctions().end()) fn = &it->second;
    }
    const Color tint = material ? material->GetMainColor() : Color::white;
    // Reading and writing the same target must see the old pixels only.
    std::vector<Color> out(dest.Pixels().size());
    const int w = dest.Width(), h = dest.Height();
    std::shared_ptr<RenderTexture> snapshot;
    const Texture* src = source;
    const auto* srcTarget = dynamic_cast<const RenderTexture*>(source);
    if (source == &dest) {
        snapshot = std::make_shared<RenderTexture>(w, h, dest.Format());
        snapshot->SetPixels(dest.Pixels());
        src = snapshot.get();
    } else if (srcTarget && srcTarget->OnGpu()) {
        // Read back once, not per pixel.
        snapshot = std::make_shared<RenderTexture>(srcTarget->Width(), srcTarget->Height(), srcTarget->Format());
        snapshot->SetWrap(srcTarget->Wrap());
        snapshot->SetPixels(srcTarget->ReadPixels());
        src = snapshot.get();
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            BlitPixel p;
            // Sampling at pixel centres makes a same-size copy exact: x = 0 of 4 gives u = 0.125,
            // which lands on texel 0 with no blend.
            p.uv = {(x + 0.5f) / w, (y + 0.5f) / h};
            p.source = src ? SampleTexture(*src, p.uv.x, p.uv.y) : Color::clear;
            p.material = material;
            out[static_cast<size_t>(y) * w + x] = fn ? (*fn)(p) : p.source * tint;
        }
    }
    dest.SetPixels(std::move(out));
}

}  // namespace engine
