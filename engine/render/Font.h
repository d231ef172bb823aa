#pragma once
// A TrueType face and its glyphs, baked on demand into one Alpha8 atlas per
// pixel size. Laying text out is TextLayout's; reading font files and the
// search for the default font are in FontFiles.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine {

// One glyph as baked into the atlas of one pixel size; all in pixels.
struct BakedGlyph {
    int x = 0, y = 0, w = 0, h = 0;  // atlas rectangle; y is the bottom row; empty for blanks
    float left = 0;                  // bitmap left edge from the pen
    float top = 0;                   // bitmap top above the baseline
    float advance = 0;
    int glyphIndex = 0;              // the face's glyph, for kerning
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loads a .ttf file; null (and a logged error naming the file) when it
    // cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // From font file bytes; null with a logged error when they are not a font.
    static std::shared_ptr<Font> FromMemory(std::vector<uint8_t> bytes, std::string name);

    // DejaVu Sans, found through TREAD_FONT (the player's choice), then the
    // search paths (the game's own copy), then the usual system folders. Null
    // when none is found: the error names every place looked at and is
    // logged once (until the search paths change).
    static std::shared_ptr<Font> Default();
    // The file Default() read its font from; empty before or without one.
    static std::string DefaultPath();
    // Files or folders searched for the default font after TREAD_FONT; with
    // systemFolders false the usual system font folders are skipped.
    static void SetSearchPaths(std::vector<std::string> paths, bool systemFolders = true);
    // Every place the default font is looked for, in order.
    static std::vector<std::string> CandidatePaths();
    // Forgets the cached default font (and a failed search).
    static void ResetDefault();

    const std::string& Name() const { return name_; }

    // The atlas pixel size (1..512) glyphs of a font size are baked at: the
    // size rounded, and above 64 rounded up to the next of twelve steps an
    // octave (text is drawn at most 6 % smaller than baked).
    static int PixelSize(float fontSize, float pixelsPerUnit);

    // Vertical metrics in pixels for a font size in pixels (typical 14..120).
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;  // negative: below the baseline
    float LineHeight(float pixelSize) const;
    // Horizontal advance of one code point in pixels.
    float Advance(char32_t codepoint, float pixelSize);
    bool HasGlyph(char32_t codepoint) const;

    // The atlas of one pixel size (1..512), made on first use.
    std::shared_ptr<Texture2D> Atlas(int pixelSize);
    // Bumped when an atlas grows or is rebuilt: cached geometry must be redone.
    uint64_t AtlasGeneration() const { return atlasGeneration_; }
    // The glyph of a code point at a pixel size, baked on first use (a code
    // point the font lacks gets its fallback glyph). Baking may grow or
    // restart the atlas.
    BakedGlyph Glyph(char32_t codepoint, int pixelSize);
    // Kerning between two glyphs in pixels at a pixel size; 0 without kerning.
    float Kerning(int glyphA, int glyphB, int pixelSize) const;

    // Sizes the text layout measured with this font, by text and settings:
    // labels are measured every frame, mostly with the same text. Valid
    // only at the atlas generation they were measured at.
    struct MeasuredSizes {
        std::unordered_map<std::string, Vector2> sizes;
        uint64_t generation = 0;
    };
    MeasuredSizes& Measured() { return measured_; }

private:
    struct Impl;
    struct SizeAtlas;
    explicit Font(std::unique_ptr<Impl> impl, std::string name);

    std::unique_ptr<Impl> impl_;
    std::string name_;
    uint64_t atlasGeneration_ = 1;
    MeasuredSizes measured_;
};

}  // namespace engine
