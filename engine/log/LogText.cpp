/*
 * Walks the text one decoded character at a time, builds the output for each in a small piece, and
 * appends that piece only while the result still fits the limit.
 */
#include "engine/log/LogText.h"

#include <cstdint>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

void AppendHex(std::string& out, uint8_t byte) {
    static const char* hex = "0123456789abcdef";
    out += "\\x";
    // High four bits first, then the low four: 0x1b gives \x1b.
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
        const Utf8Char c = DecodeUtf8At(text, i, BadUtf8::EachByte);
        const size_t length = c.length;
        uint8_t byte = static_cast<uint8_t>(text[i]);
        if (!c.valid) {
            AppendHex(piece, byte);
        } else if (length == 1) {
            switch (byte) {
                case '\n': piece = "\\n"; break;
                case '\r': piece = "\\r"; break;
                case '\t': piece = "\\t"; break;
                // Doubled so that a typed backslash and n stay distinct from an escaped line
                // break.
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
        // Tested on the whole piece, so no escape is split. The marker goes on top of the limit:
        // with maxBytes 4, "abc" plus a line break needs 5 and returns "abc... (cut)".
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
