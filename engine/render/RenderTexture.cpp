/*
 * Stores drawable textures either as floats in memory or, for Gpu targets, through the installed
 * backend. Values written by SetPixel, Fill and SetPixels first pass through Store, so both kinds
 * receive the same finite, format-limited colours. Writes to the memory copy raise the inherited
 * version, which tells a backend to upload again, while Gpu writes go straight to the backend and
 * leave it alone. GetTemporary takes a matching target out of a small pool and ReleaseTemporary
 * puts it back, so a pooled target has no user until it is handed out again.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

#include "engine/render/Graphics.h"

namespace engine {
namespace {
std::vector<std::shared_ptr<RenderTexture>>& Pool() {
    // Statics die in reverse order of their making: the object handle table
    // must be made before the pool, so that targets still pooled at exit are
    // destroyed while it exists. Making one object first sees to that.
    static std::vector<std::shared_ptr<RenderTexture>> pool = [] {
        RenderTexture first(1, 1);
        return std::vector<std::shared_ptr<RenderTexture>>{};
    }();
    return pool;
}
std::atomic<int> liveTargets{0};
// NaN and infinity become 0 in either format, so one bad value cannot spread through later blends.
// For 8 bits, 0.25 gives 63.75, rounds to 64 and is stored as 64/255, about 0.251.
float Clean(float v, bool isFloat) {
    if (!Mathf::IsFinite(v)) return 0.0f;
    if (isFloat) return v;
    // An 8-bit target holds 256 steps of 0..1.
    return Mathf::Round(Mathf::Clamp01(v) * 255.0f) / 255.0f;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format, RenderTextureMemory memory)
    : format_(format), memory_(memory) {
    SetName("RenderTexture");
    Resize(width, height);
    ++liveTargets;
}

// Lets the backend drop what it keeps for this target; with no backend installed there is nothing
// to tell.
RenderTexture::~RenderTexture() {
    --liveTargets;
    if (OnGpu())
        if (GpuTargets* gpu = Graphics::Gpu()) gpu->Forget(*this);
}

int RenderTexture::LiveCount() { return liveTargets.load(); }

// Old contents are not kept: a Cpu target restarts transparent black, even when the size stays the
// same.
void RenderTexture::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // A Gpu target keeps nothing here; the backend remakes it at the new size.
    if (OnGpu()) {
        pixels_.clear();
    } else {
        // Widening before the multiplication keeps large sizes from overflowing int.
        pixels_.assign(static_cast<size_t>(width_) * height_, Color::clear);
    }
    ++version_;
}

Color RenderTexture::Store(const Color& c) const {
    const bool f = IsFloat();
    return {Clean(c.r, f), Clean(c.g, f), Clean(c.b, f), Clean(c.a, f)};
}

Color RenderTexture::GetPixel(int x, int y) const {
    if (pixels_.empty()) return Color::clear;
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void RenderTexture::SetPixel(int x, int y, const Color& c) {
    if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = Store(c);
    ++version_;
}

Color RenderTexture::Sample(float u, float v) const {
    // An empty buffer marks a Gpu target here, since a Cpu one has at least one pixel.
    if (pixels_.empty()) return Color::clear;
    if (!Mathf::IsFinite(u)) u = 0;
    if (!Mathf::IsFinite(v)) v = 0;
    // Pixel centres lie at half steps, hence the 0.5. With width 4, u = 0.5 gives 1.5: an even mix
    // of columns 1 and 2.
    const float fx = Mathf::Clamp(u * width_ - 0.5f, 0.0f, static_cast<float>(width_ - 1));
    const float fy = Mathf::Clamp(v * height_ - 0.5f, 0.0f, static_cast<float>(height_ - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = fx - x0, ty = fy - y0;
    // At the last column or row the +1 neighbour falls outside, and GetPixel clamps it back to the
    // edge.
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void RenderTexture::Fill(const Color& c) {
    if (OnGpu()) {
        if (GpuTargets* gpu = Graphics::Gpu()) gpu->Fill(*this, Store(c));
        return;
    }
    std::fill(pixels_.begin(), pixels_.end(), Store(c));
    ++version_;
}

std::vector<Color> RenderTexture::ReadPixels() const {
    if (!OnGpu()) return pixels_;
    if (GpuTargets* gpu = Graphics::Gpu()) return gpu->Read(*this);
    return std::vector<Color>(static_cast<size_t>(width_) * height_, Color::clear);
}

void RenderTexture::SetPixels(std::vector<Color> pixels) {
    // Checked for Gpu targets too, so the backend gets exactly width times height colours.
    if (pixels.size() != static_cast<size_t>(width_) * height_) return;
    for (Color& c : pixels) c = Store(c);
    if (OnGpu()) {
        if (GpuTargets* gpu = Graphics::Gpu()) gpu->Write(*this, pixels);
        return;
    }
    pixels_ = std::move(pixels);
    ++version_;
}

// A reused target still holds its last user's pixels, so fill it or overwrite it all before
// reading. The sizes are raised to 1 as in Resize, or a request for 0 would never match a pooled
// 1.
std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, RenderTextureFormat format,
                                                          RenderTextureMemory memory) {
    auto& pool = Pool();
    width = std::max(1, width);
    height = std::max(1, height);
    for (size_t i = 0; i < pool.size(); ++i) {
        auto& t = pool[i];
        if (t->Width() == width && t->Height() == height && t->Format() == format && t->Memory() == memory) {
            // Copied before the erase, which would otherwise destroy or shift the element that t
            // refers to.
            auto found = t;
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
            return found;
        }
    }
    return std::make_shared<RenderTexture>(width, height, format, memory);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    auto& pool = Pool();
    // A second release of the same target must not pool it twice, or two later callers would share
    // it.
    if (std::find(pool.begin(), pool.end(), texture) != pool.end()) return;
    if (pool.size() < 8) pool.push_back(texture);  // a few spares, not a leak
}

}  // namespace engine
