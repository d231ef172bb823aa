/*
 * Splits the query at each "&" and each pair at its first "=", then decodes the two halves.
 * Because decoding comes last, an escaped %26 or %3D stays inside its name or value. Arguments
 * keep the query's order, repeats included.
 */
#include "engine/app/PageQuery.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One pass, so decoded text is not decoded again: "%2541" gives "%41". A "%" without two hex
// digits after it stays as written.
std::string Decoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a slash.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

bool SaysYes(const std::string& value) {
    return value.empty() || value == "1" || value == "true" || value == "yes" || value == "on";
}

}  // namespace

std::vector<std::string> ArgumentsFromQuery(std::string_view query,
                                            const std::function<bool(const std::string& name)>& isFlag) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<std::string> args;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const size_t eq = pair.find('=');
        const std::string name = Decoded(pair.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? std::string() : Decoded(pair.substr(eq + 1));
        // Checked after decoding, so "%2Dx" is dropped like "-x"; "&&" yields an empty name.
        if (name.empty() || name.front() == '-') continue;
        if (isFlag(name)) {
            if (SaysYes(value)) args.push_back("--" + name);
            continue;
        }
        args.push_back("--" + name);
        // Added even when empty, so each such name keeps a value slot.
        args.push_back(value);
    }
    return args;
}

}  // namespace engine
