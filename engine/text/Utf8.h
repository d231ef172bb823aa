#pragma once
// UTF-8: one decoder, and the ways its callers read bytes that are not UTF-8.
// Pure functions of the bytes; nothing here draws, logs or allocates state.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// What a malformed sequence (bad lead byte, truncated, bad continuation,
// overlong, surrogate, above U+10FFFF) reads as.
enum class BadUtf8 {
    // One U+FFFD for the whole broken sequence: its lead and the continuation
    // bytes before the break. Text that is drawn, typed or stored.
    ReplaceSequence,
    // Each byte on its own, as that byte's value: the caller keeps it (names
    // shown as typed) or escapes it (the log).
    EachByte,
};

struct Utf8Char {
    char32_t codepoint = 0;  // U+FFFD or the raw byte when not valid
    size_t length = 1;       // bytes it takes, at least 1
    bool valid = true;
};

// The character starting at byte `at` (< bytes.size()).
Utf8Char DecodeUtf8At(std::string_view bytes, size_t at, BadUtf8 policy);

// Code points of the text, malformed sequences read by ReplaceSequence.
std::u32string DecodeUtf8(std::string_view utf8);
// UTF-8 bytes of one code point (invalid ones give U+FFFD).
std::string EncodeUtf8(char32_t codepoint);
std::string EncodeUtf8(std::u32string_view codepoints);
void AppendUtf8(std::string& out, char32_t codepoint);
// The text with malformed sequences replaced, so it can be stored and shown.
std::string SanitizeUtf8(std::string_view utf8);
// Number of code points (malformed sequences count one each).
size_t Utf8Length(std::string_view utf8);

}  // namespace engine
