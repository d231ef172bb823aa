/*
 * Walks untrusted text one character at a time and builds an escaped copy for the log. LogSafe
 * asks SequenceLength how many bytes form the next valid UTF-8 character, turns that character or
 * one bad byte into a piece, and appends the piece only while it fits. No state survives between
 * calls.
 */
#include "engine/log/LogText.h"

#include <cstdint>

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence at `i`, 0 when it is malformed
// (bad lead, truncated, overlong, surrogate, above U+10FFFF).
size_t SequenceLength(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t lead = at(i);
    // Leads 0xC0 and 0xC1 are refused because they could only start overlong forms, and 0x80..0xBF
    // because they are continuation bytes.
    size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                    : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    // This bounds check has to precede the reads of later bytes, since at() does not check its
    // index.
    if (length == 0 || i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    }
    if (length == 3) {
        uint8_t second = at(i + 1);
        if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
        if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
    }
    if (length == 4) {
        uint8_t second = at(i + 1);
        if (lead == 0xF0 && second < 0x90) return 0;  // overlong
        if (lead == 0xF4 && second >= 0x90) return 0;  // above U+10FFFF
    }
    return length;
}

void AppendHex(std::string& out, uint8_t byte) {
    static const char* hex = "0123456789abcdef";
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 15];
}

}  // namespace

std::string LogSafe(std::string_view text, size_t maxBytes) {
    std::string out;
    out.reserve(text.size() < maxBytes ? text.size() : maxBytes);
    size_t i = 0;
    while (i < text.size()) {
        std::string piece;
        size_t length = SequenceLength(text, i);
        uint8_t byte = static_cast<uint8_t>(text[i]);
        if (length == 0) {
            AppendHex(piece, byte);
            // Skipping just the bad byte lets decoding resume at the next one: 0xE2 followed by
            // 'A' gives \xe2A.
            length = 1;
        } else if (length == 1) {
            switch (byte) {
                case '\n': piece = "\\n"; break;
                case '\r': piece = "\\r"; break;
                case '\t': piece = "\\t"; break;
                // Doubled so that a backslash and 'n' in the input stay distinct from an escaped
                // line break.
                case '\\': piece = "\\\\"; break;
                default:
                    if (byte < 0x20 || byte == 0x7F) AppendHex(piece, byte);
                    else piece = static_cast<char>(byte);
            }
        } else if (length == 2 && byte == 0xC2 && static_cast<uint8_t>(text[i + 1]) < 0xA0) {
            // C1 controls (U+0080..U+009F) steer terminals as well.
            AppendHex(piece, byte);
            AppendHex(piece, static_cast<uint8_t>(text[i + 1]));
        } else {
            piece = text.substr(i, length);
        }
        // Testing the whole piece keeps escapes and multi-byte characters unsplit. The 9-byte
        // marker comes on top of maxBytes, so a limit of 256 can return 265 bytes.
        if (out.size() + piece.size() > maxBytes) {
            out += "... (cut)";
            return out;
        }
        out += piece;
        i += length;
    }
    return out;
}

}  // namespace engine
