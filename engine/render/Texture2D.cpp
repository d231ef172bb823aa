/*
 * Keeps a texture's pixels as one tightly packed byte array, row after row, and converts between
 * Color and the stored format on access. Reads and writes of pixels first go through Realize,
 * which runs a pending fill once, while Resize drops that fill instead. Writes raise version_, the
 * signal for backends to upload again; running a pending fill leaves the version as it was.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

int BytesPerPixel(TextureFormat f) {
    switch (f) {
        case TextureFormat::Alpha8: return 1;
        case TextureFormat::RGBAFloat: return 16;
        case TextureFormat::RGBA8: break;
    }
    return 4;
}

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Both ends are handled before the cast,
// because converting an out-of-range float to uint8_t is undefined.
uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // NaN and negatives
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

float Finite(float v) { return Mathf::IsFinite(v) ? v : 0.0f; }

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format) : format_(format) {
    SetName("Texture2D");
    Resize(width, height);
}

void Texture2D::Resize(int width, int height) {
    // Without this the next read would paint the old fill over the cleared pixels.
    fill_ = nullptr;
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    bytes_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(format_), 0);
    ++version_;
}

void Texture2D::RunFill() const {
    // Not a const object underneath: the pixels it reads are made now.
    auto& self = const_cast<Texture2D&>(*this);
    // Taken out of fill_ before it runs: the fill calls SetPixel, whose Realize would otherwise
    // start the same fill again without end.
    const std::function<void(Texture2D&)> fill = std::move(self.fill_);
    // A moved-from std::function may still hold its target, so it is emptied explicitly.
    self.fill_ = nullptr;
    const uint64_t version = version_;
    fill(self);
    // Takes back the bumps from the fill's own SetPixel calls, so a mere read does not look like a
    // change.
    self.version_ = version;
}

Color Texture2D::GetPixel(int x, int y) const {
    Realize();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const size_t i = static_cast<size_t>(y) * width_ + x;
    switch (format_) {
        case TextureFormat::Alpha8:
            return {1, 1, 1, bytes_[i] / 255.0f};
        case TextureFormat::RGBAFloat: {
            float c[4];
            std::memcpy(c, &bytes_[i * 16], sizeof c);
            return {c[0], c[1], c[2], c[3]};
        }
        case TextureFormat::RGBA8: break;
    }
    const uint8_t* p = &bytes_[i * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
    // Compared with width_ - w because x + w could overflow. A block of zero width or height
    // within the bounds passes and gives an empty list with nothing logged.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x > width_ - w || y > height_ - h) {
        Log::Error("Texture2D::GetPixels: the block " + std::to_string(w) + "x" + std::to_string(h) + " at (" +
                   std::to_string(x) + ", " + std::to_string(y) + ") is not inside the " + std::to_string(width_) +
                   "x" + std::to_string(height_) + " texture");
        return {};
    }
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(w) * h);
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) out.push_back(GetPixel(col, row));
    return out;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    Realize();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = static_cast<size_t>(y) * width_ + x;
    switch (format_) {
        case TextureFormat::Alpha8:
            bytes_[i] = ToByte(c.a);
            break;
        case TextureFormat::RGBAFloat: {
            // Float pixels keep values outside 0..1; just NaN and the infinities become 0.
            const float v[4] = {Finite(c.r), Finite(c.g), Finite(c.b), Finite(c.a)};
            std::memcpy(&bytes_[i * 16], v, sizeof v);
            break;
        }
        case TextureFormat::RGBA8: {
            uint8_t* p = &bytes_[i * 4];
            p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
            break;
        }
    }
    ++version_;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    // A short list fills what it covers; the rest keeps its pixels.
    Realize();
    const size_t n = std::min(pixels.size(), static_cast<size_t>(width_) * height_);
    // Turns the list index into a position: with a width of 4, index 6 is column 2 of row 1.
    for (size_t i = 0; i < n; ++i) SetPixel(static_cast<int>(i % width_), static_cast<int>(i / width_), pixels[i]);
    ++version_;
}

void Texture2D::Fill(const Color& c) {
    Realize();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
    ++version_;
}

std::shared_ptr<Texture2D> Texture2D::White() {
    static std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->Fill(Color::white);
        t->SetName("White");
        return t;
    }();
    return white;
}

}  // namespace engine
