/*
 * Turns a text into one styled entry per drawn character in a single pass from left to right. The
 * style in force is a stack of colours plus a count of open bold tags, and each entry copies it as
 * it is emitted. A recognised tag changes only that state; anything else falls through and is
 * emitted as ordinary characters. The colour parsers report failure instead of guessing, which
 * makes the whole tag count as plain text.
 */
#include "engine/text/RichText.h"

#include <utility>

namespace engine {
namespace {

// Takes the digits without '#'. Alpha stays 255 when only six are given, and `out` is written only
// on success.
bool ParseHexColor(std::u32string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int byte = 0;
        for (size_t k = 0; k < 2; ++k) {
            char32_t c = hex[i + k];
            int d = c >= '0' && c <= '9' ? int(c - '0') : c >= 'a' && c <= 'f' ? int(c - 'a' + 10)
                  : c >= 'A' && c <= 'F' ? int(c - 'A' + 10) : -1;
            if (d < 0) return false;
            // The high digit comes first: "80" gives 8, then 8 * 16 + 0 = 128.
            byte = byte * 16 + d;
        }
        v[i / 2] = byte;
    }
    out = Color::FromBytes(v[0], v[1], v[2], v[3]);
    return true;
}

bool ParseNamedColor(std::u32string_view name, Color& out) {
    static const std::pair<const char32_t*, Color> names[] = {
        {U"white", Color::white}, {U"black", Color::black}, {U"red", Color::red},   {U"green", Color::green},
        {U"blue", Color::blue},   {U"yellow", Color::yellow}, {U"cyan", Color::cyan}, {U"magenta", Color::magenta},
        {U"grey", Color::grey},   {U"gray", Color::gray},   {U"orange", Color{1, 0.647f, 0, 1}},
    };
    // The match is exact and case-sensitive, so "Red" finds nothing.
    for (auto& [n, c] : names)
        if (name == n) return out = c, true;
    return false;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::u32string_view text, bool markup, Color color) {
    std::vector<StyledChar> items;
    items.reserve(text.size());
    // The caller's colour sits at the bottom and is never popped, so back() is always valid.
    std::vector<Color> colors{color};
    // A count rather than a flag, so bold tags nest: in "<b><b>x</b>y" the y is still bold.
    int bold = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (markup && c == U'<') {
            size_t close = text.find(U'>', i + 1);
            // At most 31 characters fit between the brackets. After a rejected tag only its '<' is
            // emitted and scanning resumes right behind it, so "<<b>" shows one '<' and then turns
            // bold.
            if (close != std::u32string_view::npos && close - i <= 32) {
                std::u32string_view tag(text.data() + i + 1, close - i - 1);
                bool known = true;
                Color parsed;
                if (tag == U"b") ++bold;
                else if (tag == U"/b" && bold > 0) --bold;
                else if (tag == U"i" || tag == U"/i") {}  // no italic face: shown upright
                else if (tag == U"/color" && colors.size() > 1) colors.pop_back();
                else if (tag.starts_with(U"color=")) {
                    std::u32string_view value = tag.substr(6);
                    // The size check keeps a lone quote from counting as both the opening and the
                    // closing one.
                    if (value.size() >= 2 && value.front() == U'"' && value.back() == U'"')
                        value = value.substr(1, value.size() - 2);
                    bool ok = !value.empty() && value[0] == U'#' ? ParseHexColor(value.substr(1), parsed)
                                                                 : ParseNamedColor(value, parsed);
                    // Scaled by the base colour's alpha, not the enclosing tag's, so nesting does
                    // not fade further: orange in a text of alpha 0.5 gets 1 * 0.5.
                    if (ok) colors.push_back(Color{parsed.r, parsed.g, parsed.b, parsed.a * color.a});
                    else known = false;
                } else known = false;
                if (known) {
                    // The loop's own increment then steps past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        if (c == U'\r') continue;
        if (c == U'\t') {
            for (int k = 0; k < 4; ++k) items.push_back({U' ', colors.back(), bold > 0});
            continue;
        }
        if (c < 0x20 && c != U'\n') continue;  // other control characters draw nothing
        items.push_back({c, colors.back(), bold > 0});
    }
    return items;
}

}  // namespace engine
