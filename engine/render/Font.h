#pragma once
// TrueType fonts for the screen overlay and world labels: glyphs are baked on
// demand into one Alpha8 atlas per pixel size, and one text layout (UTF-8,
// wrapping, nine-point alignment, optional colour/bold markup) is shared by
// the UI Text, the immediate-mode labels and world-space labels.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture2D.h"

namespace engine {

// --- UTF-8 -------------------------------------------------------------------

// Code points of the text; every malformed sequence (bad lead byte,
// truncated or overlong sequence, surrogate, value above U+10FFFF) becomes
// one U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
// UTF-8 bytes of one code point (invalid ones give U+FFFD).
std::string EncodeUtf8(char32_t codepoint);
std::string EncodeUtf8(std::u32string_view codepoints);
// The text with malformed sequences replaced, so it can be stored and shown.
std::string SanitizeUtf8(std::string_view utf8);
// Number of code points (malformed sequences count one each).
size_t Utf8Length(std::string_view utf8);

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// --- layout settings -----------------------------------------------------------

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    float fontSize = 14;          // layout units (canvas units, GUI pixels, world units)
    float pixelsPerUnit = 1;      // glyphs are baked at fontSize * pixelsPerUnit pixels
    Vector2 extents{0, 0};        // the rectangle to lay out in (width, height)
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;        // multiple of the font's line height
    bool richText = false;        // <color=#rrggbb[aa]>, <color=name>, <b>; off = drawn as written
    bool kerning = true;
    Color color = Color::white;
};

// Triangles of laid-out text, positions relative to the bottom-left corner of
// the extents rectangle, y up; uv into `atlas`.
struct TextLayout {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::shared_ptr<Texture2D> atlas;
    Vector2 size{0, 0};           // width of the widest line, height of all lines
    int lineCount = 0;
    bool fits = true;             // nothing was cut off or ran past the extents
    // Caret position before each visible code point and after the last one:
    // x and the bottom of its line; lineHeight is the caret height.
    std::vector<Vector2> caretPositions;
    float lineHeight = 0;
};

// --- font ---------------------------------------------------------------------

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

    // Lays out text (UTF-8; malformed bytes show as U+FFFD).
    TextLayout Layout(std::string_view text, const TextSettings& settings);
    // Size the text needs with these settings (wrapping at extents.x when on).
    Vector2 Measure(std::string_view text, const TextSettings& settings);

private:
    struct Impl;
    struct Baked;
    struct SizeAtlas;
    explicit Font(std::unique_ptr<Impl> impl, std::string name);
    const Baked& Glyph(char32_t codepoint, int pixelSize);

    std::unique_ptr<Impl> impl_;
    std::string name_;
    uint64_t atlasGeneration_ = 1;
};

}  // namespace engine
