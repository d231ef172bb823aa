#pragma once
// A texture made from pixels in memory. Drawing backends upload it when its
// version changes; headless runs only keep the pixels.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };
enum class TextureFormat { RGBA8, Alpha8, RGBAFloat };

class Texture : public Object {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode f) { filter_ = f; ++version_; }
    WrapMode Wrap() const { return wrap_; }
    void SetWrap(WrapMode w) { wrap_ = w; ++version_; }
    // Bumped on every change; backends re-upload when it differs.
    uint64_t Version() const { return version_; }

protected:
    int width_ = 0, height_ = 0;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Repeat;
    uint64_t version_ = 1;
};

class Texture2D : public Texture {
public:
    // Sizes below 1 become 1. Pixels start transparent black.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8);

    TextureFormat Format() const { return format_; }
    // Row 0 is the bottom row, as texture coordinates expect.
    Color GetPixel(int x, int y) const;  // clamped to the edges
    void SetPixel(int x, int y, const Color& c);  // ignored outside
    // Every pixel, row by row from the bottom.
    std::vector<Color> GetPixels() const;
    // The w x h block whose bottom-left pixel is (x, y), rows from the
    // bottom; the part outside the texture is refused (empty, logged).
    std::vector<Color> GetPixels(int x, int y, int w, int h) const;
    void SetPixels(const std::vector<Color>& pixels);  // width*height, row by row
    void Fill(const Color& c);
    // Bytes for upload: RGBA8 = 4 per pixel, Alpha8 = 1, RGBAFloat = 16.
    const std::vector<uint8_t>& RawBytes() const {
        Realize();
        return bytes_;
    }
    std::vector<uint8_t>& MutableRawBytes() {
        Realize();
        ++version_;
        return bytes_;
    }
    // Sizes as the constructor does; the pixels start over (a pending fill is dropped).
    void Resize(int width, int height);
    // Pixels that `fill` sets (with SetPixel) only when they are first read
    // or changed: art that a run never draws nor reads, as in a headless
    // race, is never made. The version stays the one the texture has now.
    void FillWhenUsed(std::function<void(Texture2D&)> fill) { fill_ = std::move(fill); }
    // Marks the pixels changed after writing through MutableRawBytes.
    void Apply() { ++version_; }

    // A shared 1x1 white texture.
    static std::shared_ptr<Texture2D> White();

    // A PNG image as an RGBA8 texture named after the file (row 0 the
    // image's bottom row). Null with the reason in *error for a missing,
    // unreadable, damaged or truncated file, or one over kMaxImageSide.
    static std::shared_ptr<Texture2D> Load(const std::string& path, std::string* error = nullptr);
    // The same from the file's bytes; `name` names it in messages.
    static std::shared_ptr<Texture2D> FromMemory(const std::vector<uint8_t>& bytes, const std::string& name,
                                                 std::string* error = nullptr);
    static constexpr int kMaxImageSide = 8192;

private:
    void Realize() const {
        if (fill_) RunFill();
    }
    void RunFill() const;

    TextureFormat format_;
    std::vector<uint8_t> bytes_;
    mutable std::function<void(Texture2D&)> fill_;
};

}  // namespace engine
