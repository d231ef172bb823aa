/*
 * Turns text into glyph quads and caret positions in steps: Run decodes the text and measures each
 * character, BreakLines cuts the characters into lines, KeptLines decides how many lines are
 * drawn, and EmitLines places them. These steps index the same character list, so a position means
 * the same character throughout. MeasureText runs the same layout for its size and stores the
 * result with the font, in a store emptied when the atlas generation moves or it is full.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

struct Line {
    size_t begin = 0, end = 0;  // characters drawn on the line
    size_t next = 0;            // first character of the next line (skips the break)
    float width = 0;
};

// The characters of one layout and the font at its pixel size, in layout units.
struct Run {
    Font& font;
    const TextSettings& settings;
    int px = 1;
    float k = 1;  // layout units per pixel
    float boldPixels = 1;
    std::vector<StyledChar> chars;
    std::vector<float> advance;

    // Members initialise in declaration order, so `chars` is filled before `advance` takes its
    // size. Indices count the characters ParseRichText returns, not bytes of `text`. Bold widens
    // by a sixteenth of the pixel size, at least 1: 36 px gives 2.
    Run(Font& f, const TextSettings& s, int pixelSize, float unitsPerPixel, std::string_view text)
        : font(f), settings(s), px(pixelSize), k(unitsPerPixel),
          boldPixels(std::max(1.0f, std::round(pixelSize / 16.0f))),
          chars(ParseRichText(DecodeUtf8(text), s.richText, s.color)), advance(chars.size(), 0.0f) {
        for (size_t i = 0; i < chars.size(); ++i) {
            if (chars[i].codepoint == U'\n') continue;
            advance[i] = font.Glyph(chars[i].codepoint, px).advance * k + (chars[i].bold ? boldPixels * k : 0.0f);
        }
    }

    size_t size() const { return chars.size(); }
    bool IsSpace(size_t i) const { return chars[i].codepoint == U' '; }

    float Kern(size_t a, size_t b) {
        if (!settings.kerning || chars[a].codepoint == U'\n' || chars[b].codepoint == U'\n') return 0.0f;
        const int ga = font.Glyph(chars[a].codepoint, px).glyphIndex;
        const int gb = font.Glyph(chars[b].codepoint, px).glyphIndex;
        return font.Kerning(ga, gb, px) * k;
    }
    // Width of characters [begin, end) drawn side by side.
    float Width(size_t begin, size_t end) {
        // No kerning before the first character, just as in EmitLines, so the width used for
        // alignment matches where the glyphs go.
        float w = 0;
        for (size_t j = begin; j < end; ++j) w += advance[j] + (j > begin ? Kern(j - 1, j) : 0.0f);
        return w;
    }
};

// Hard breaks, then greedy word wrap at maxWidth when `wrap`. A wrapped line
// breaks after its last space, or mid-word when it has none.
std::vector<Line> BreakLines(Run& run, bool wrap, float maxWidth) {
    const size_t n = run.size();
    std::vector<Line> lines;
    size_t start = 0;
    // `<=` gives an empty text one line, and a text ending in a line break an empty last line.
    while (start <= n) {
        Line line;
        line.begin = start;
        float width = 0;
        size_t lastSpace = SIZE_MAX;
        size_t i = start;
        bool wrapped = false;
        while (i < n && run.chars[i].codepoint != U'\n') {
            float add = run.advance[i] + (i > start ? run.Kern(i - 1, i) : 0.0f);
            // A space never triggers a wrap, so it may hang past the edge. `i > start` keeps at
            // least one character on each line; without it a width narrower than a glyph would
            // loop forever.
            if (wrap && !run.IsSpace(i) && width + add > maxWidth + 0.001f && i > start) {
                // A space that opens the line doesn't count, since breaking there would leave the
                // line empty. With characters 10 wide and a limit of 45, "aa bb" stops at the last
                // b (50): end is 2, next is 3.
                const bool atSpace = lastSpace != SIZE_MAX && lastSpace > start;
                line.end = atSpace ? lastSpace : i;
                line.next = atSpace ? lastSpace + 1 : i;
                wrapped = true;
                break;
            }
            if (run.IsSpace(i)) lastSpace = i;
            width += add;
            ++i;
        }
        if (!wrapped) {
            line.end = i;
            line.next = i + 1;  // past the '\n' (or past the end)
        }
        // Trailing spaces of a wrapped line do not count for alignment.
        size_t drawnEnd = line.end;
        if (wrapped)
            while (drawnEnd > line.begin && run.IsSpace(drawnEnd - 1)) --drawnEnd;
        line.width = run.Width(line.begin, drawnEnd);
        lines.push_back(line);
        start = line.next;
        if (!wrapped && i >= n) break;
    }
    return lines;
}

// Vertical truncation keeps whole lines that fit (the first one always).
size_t KeptLines(const TextSettings& s, size_t lineCount, float maxHeight, float lineHeight) {
    if (s.verticalOverflow != VerticalWrapMode::Truncate || maxHeight <= 0 || lineHeight <= 0) return lineCount;
    // Height 50 with lines of 20 keeps 2, height 10 keeps 1. The small addend stops rounding from
    // losing a line that just fits, and comparing as floats first keeps a huge quotient out of the
    // cast.
    const float fitting = std::floor(maxHeight / lineHeight + 0.001f);
    return fitting < static_cast<float>(lineCount) ? std::max<size_t>(1, static_cast<size_t>(fitting)) : lineCount;
}

void AddQuad(TextLayout& out, const BakedGlyph& g, float x0, float y1, float k, Color col) {
    const float tw = static_cast<float>(out.atlas->Width()), th = static_cast<float>(out.atlas->Height());
    const Rect uv{g.x / tw, g.y / th, g.w / tw, g.h / th};
    const float x1 = x0 + g.w * k, y0 = y1 - g.h * k;
    const auto base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back({{x0, y0}, {uv.x, uv.y}, col});
    out.vertices.push_back({{x1, y0}, {uv.x + uv.width, uv.y}, col});
    out.vertices.push_back({{x1, y1}, {uv.x + uv.width, uv.y + uv.height}, col});
    out.vertices.push_back({{x0, y1}, {uv.x, uv.y + uv.height}, col});
    for (uint32_t idx : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + idx);
}

// Glyph quads of the kept lines and caret positions of every character, the
// text block's top at `top`.
void EmitLines(Run& run, const std::vector<Line>& lines, size_t kept, float top, float maxWidth, float ascent,
               TextLayout& out) {
    const size_t n = run.size();
    const float lineHeight = out.lineHeight;
    const int column = static_cast<int>(run.settings.alignment) % 3;  // 0 left, 1 centre, 2 right
    out.caretPositions.assign(n + 1, Vector2{0, top - lineHeight});
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // Characters on cut lines still get carets, at the height of the last kept line.
        const size_t lineIndex = std::min(l, kept ? kept - 1 : 0);
        const float lineBottom = top - lineHeight * static_cast<float>(lineIndex + 1);
        const float baseline = top - lineHeight * static_cast<float>(lineIndex) - ascent;
        // The start may be negative: with a width of 0 and a line of 40, centred text begins at
        // -20 and right-aligned text at -40.
        float pen = column == 0 ? 0.0f : column == 1 ? (maxWidth - line.width) * 0.5f : maxWidth - line.width;
        const float lineStart = pen;
        for (size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) pen += run.Kern(i - 1, i);
            out.caretPositions[i] = {pen, lineBottom};
            if (l < kept) {
                const BakedGlyph g = run.font.Glyph(run.chars[i].codepoint, run.px);
                if (g.w > 0 && g.h > 0) {
                    // The second copy is shifted by the same boldPixels that Run added to the
                    // advance.
                    const int copies = run.chars[i].bold ? 2 : 1;
                    for (int c = 0; c < copies; ++c)
                        AddQuad(out, g, pen + (g.left + c * run.boldPixels) * run.k, baseline + g.top * run.k, run.k,
                                run.chars[i].color);
                }
            }
            pen += run.advance[i];
        }
        // Characters not drawn on the line (the break itself) put the caret at its end.
        const float endX = std::max(lineStart + line.width, pen);
        // A mid-word wrap has end equal to next, so nothing is set here; on the last line next is
        // n + 1, which places the caret after the final character.
        for (size_t i = line.end; i < std::min(line.next, n + 1); ++i) out.caretPositions[i] = {endX, lineBottom};
        if (line.next > n) out.caretPositions[n] = {endX, lineBottom};
    }
}

constexpr size_t kMaxMeasured = 512;

// Everything of the settings a size depends on (the colour is not), then the text.
std::string MeasureKey(std::string_view text, const TextSettings& s) {
    // The settings come first at a fixed length, so they can't run into the text. Height and
    // vertical mode are absent because MeasureText sets them alike for every call.
    const float numbers[] = {s.fontSize, s.pixelsPerUnit, s.extents.x, s.lineSpacing};
    const char switches[] = {static_cast<char>(s.alignment), static_cast<char>(s.horizontalOverflow),
                             static_cast<char>(s.richText), static_cast<char>(s.kerning)};
    std::string key(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key.append(switches, sizeof switches);
    key.append(text);
    return key;
}

}  // namespace

TextLayout LayOutText(Font& font, std::string_view text, const TextSettings& s) {
    TextLayout out;
    const int px = Font::PixelSize(s.fontSize, s.pixelsPerUnit);
    out.atlas = font.Atlas(px);
    const float fontSize = std::isfinite(s.fontSize) && s.fontSize > 0 ? s.fontSize : 0.0f;
    // Returns with the atlas set but no lines, quads or carets.
    if (fontSize <= 0) return out;
    const float k = fontSize / static_cast<float>(px);
    const float spacing = std::isfinite(s.lineSpacing) ? s.lineSpacing : 1.0f;
    const float lineHeight = font.LineHeight(static_cast<float>(px)) * k * spacing;
    const float ascent = font.Ascent(static_cast<float>(px)) * k;
    // A non-finite extent becomes 0, which the steps below take as no limit.
    const float maxWidth = std::isfinite(s.extents.x) ? s.extents.x : 0.0f;
    const float maxHeight = std::isfinite(s.extents.y) ? s.extents.y : 0.0f;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && maxWidth > 0;
    out.lineHeight = lineHeight;

    Run run(font, s, px, k, text);
    const std::vector<Line> lines = BreakLines(run, wrap, maxWidth);
    const size_t kept = KeptLines(s, lines.size(), maxHeight, lineHeight);
    const float total = lineHeight * static_cast<float>(kept);
    float widest = 0;
    for (size_t l = 0; l < kept; ++l) widest = std::max(widest, lines[l].width);
    out.size = {widest, total};
    out.lineCount = static_cast<int>(kept);
    out.fits = kept == lines.size() && (maxWidth <= 0 || widest <= maxWidth + 0.001f) &&
               (maxHeight <= 0 || total <= maxHeight + 0.001f);

    const int row = static_cast<int>(s.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    // y runs up from the rectangle's bottom: in a height of 100, two lines of 20 start at 100, 70
    // or 40. With no height, upper text hangs below 0 and lower text stands on it.
    const float top = row == 0 ? maxHeight : row == 1 ? maxHeight * 0.5f + total * 0.5f : total;
    EmitLines(run, lines, kept, top, maxWidth, ascent, out);
    return out;
}

Vector2 MeasureText(Font& font, std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    // Lifts the height limit so that every line is measured; calls that differ only in height, or
    // in width without wrapping, then share one stored size.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.extents.y = 0;
    if (s.horizontalOverflow == HorizontalWrapMode::Overflow) s.extents.x = 0;
    // Kept only while the atlases stand still, so the first measure after a
    // change bakes its glyphs as before.
    Font::MeasuredSizes& measured = font.Measured();
    if (measured.generation != font.AtlasGeneration()) {
        measured.sizes.clear();
        measured.generation = font.AtlasGeneration();
    }
    std::string key = MeasureKey(text, s);
    if (auto it = measured.sizes.find(key); it != measured.sizes.end()) return it->second;
    // If the atlas generation moves during this layout, the next call sees the mismatch and drops
    // the entry stored below.
    const Vector2 size = LayOutText(font, text, s).size;
    if (measured.sizes.size() >= kMaxMeasured) measured.sizes.clear();
    measured.sizes.emplace(std::move(key), size);
    return size;
}

}  // namespace engine
