/*
 * Converts between UTF-8 bytes and code points. All reading goes through DecodeUtf8At, which
 * reports how many bytes it consumed so that callers can advance, and all writing goes through
 * AppendUtf8. Both refuse surrogates and values above U+10FFFF, so encoded output is well formed
 * whatever came in.
 */
#include "engine/text/Utf8.h"

namespace engine {

Utf8Char DecodeUtf8At(std::string_view s, size_t at, BadUtf8 policy) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would compare as negative.
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) return {lead, 1, true};
    size_t length = 0;
    char32_t cp = 0, minimum = 0;
    // Stray continuation bytes, C0, C1 and leads above F4 match no branch and leave length 0,
    // which marks them invalid below.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, cp = lead & 0x1F, minimum = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, cp = lead & 0x0F, minimum = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, cp = lead & 0x07, minimum = 0x10000;
    size_t got = 1;
    // Stops at the end of the text or at the first byte that is no continuation. E2 82 AC builds
    // 0x2, 0x82, then 0x20AC.
    while (got < length && at + got < s.size() && (byte(at + got) & 0xC0) == 0x80) {
        cp = (cp << 6) | (byte(at + got) & 0x3F);
        ++got;
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    const bool valid = length > 0 && got == length && cp >= minimum && cp <= 0x10FFFF && !surrogate;
    if (valid) return {cp, length, true};
    // Both invalid results consume at least one byte, so a caller's loop always advances.
    if (policy == BadUtf8::EachByte) return {lead, 1, false};
    // The byte that broke the sequence starts anew.
    return {kReplacementCharacter, got, false};
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // Enough for any input, since each code point takes at least one byte.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const Utf8Char c = DecodeUtf8At(s, i, BadUtf8::ReplaceSequence);
        out.push_back(c.codepoint);
        i += c.length;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so U+FFFD itself goes out through the three-byte
    // branch.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(char32_t cp) {
    std::string out;
    AppendUtf8(out, cp);
    return out;
}

std::string EncodeUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) AppendUtf8(out, c);
    return out;
}

// Valid text comes back unchanged; a single bad byte grows to the three bytes of U+FFFD.
std::string SanitizeUtf8(std::string_view s) { return EncodeUtf8(DecodeUtf8(s)); }

// Uses the same policy as DecodeUtf8, so the count equals the size of its result.
size_t Utf8Length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++count) i += DecodeUtf8At(s, i, BadUtf8::ReplaceSequence).length;
    return count;
}

}  // namespace engine
