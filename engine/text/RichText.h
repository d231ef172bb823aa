#pragma once
// The characters of a text as they are drawn: with markup on, well-formed
// tags (<b>, <i>, <color=#rrggbb[aa]>, <color=name>, and their closing tags)
// change colour or weight and anything else shows as it was written.
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct StyledChar {
    char32_t codepoint = 0;
    Color color;
    bool bold = false;
};

// Tabs become four spaces; carriage returns and control characters other
// than '\n' draw nothing. A colour tag's alpha is multiplied by `color`'s.
std::vector<StyledChar> ParseRichText(std::u32string_view text, bool markup, Color color);

}  // namespace engine
