#include "game/standings/Standings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/NumberText.h"

namespace Standings {

void Sort(LeaderBoardDatas& datas) {
    // Group rank: live 0, not live 1, missing 2; stable keeps list order.
    auto group = [](const std::shared_ptr<LeaderBoardData>& d) { return !d ? 2 : (d->isLive ? 0 : 1); };
    std::stable_sort(datas.begin(), datas.end(), [&](const auto& x, const auto& y) {
        const int gx = group(x), gy = group(y);
        if (gx != gy) return gx < gy;
        if (gx == 2) return false;
        return x->score > y->score;
    });
}

int PlayerIdx(const LeaderBoardDatas& datas) {
    for (std::size_t i = 0; i < datas.size(); ++i) {
        if (datas[i] && datas[i]->isPlayer) return static_cast<int>(i);
    }
    return -1;
}

float RaceScore(float metres, int arrival) {
    if (arrival > 0) return kArrivalScore * static_cast<float>(100 - std::min(arrival, 99));
    return std::isfinite(metres) ? std::clamp(metres, 0.0f, kArrivalScore - 1) : 0.0f;
}

int RacePoints(int finMulti) { return std::clamp(finMulti, 0, 1000) * 100; }

std::string Number(float value) {
    if (value == 0) return "0";  // -0 too
    return engine::ShortestGeneralText(value);
}

std::string Format(const LeaderBoardData& data, const std::string& format, int place) {
    const std::array<std::pair<const char*, std::string>, 4> keys{{
        {"(name)", data.name},
        {"(score)", Number(data.score)},
        {"(score2)", Number(data.score2)},
        {"(place)", std::to_string(place)},
    }};
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        bool replaced = false;
        if (format[i] == '(') {
            for (const auto& [key, value] : keys) {
                const std::string_view k(key);
                if (format.compare(i, k.size(), k) == 0) {
                    out += value;
                    i += k.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += format[i++];
    }
    return out;
}

namespace {

// Length of the UTF-8 sequence starting with `lead`, 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Decodes one character at `i`; false (and length 1) for an invalid sequence.
bool Decode(const std::string& s, std::size_t i, char32_t& cp, int& length) {
    const auto lead = static_cast<unsigned char>(s[i]);
    length = SequenceLength(lead);
    if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
        length = 1;
        return false;
    }
    if (length == 1) {
        cp = lead;
        return true;
    }
    cp = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            length = 1;
            return false;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        length = 1;
        return false;
    }
    return true;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1: a-grave .. thorn
    if (c == 0xFF) return 0x178;                                 // y-diaeresis
    if (c >= 0x100 && c <= 0x137) return c & ~char32_t{1};       // Latin Extended-A pairs
    if (c >= 0x139 && c <= 0x148) return (c % 2 == 0) ? c - 1 : c;
    if (c >= 0x14A && c <= 0x177) return c & ~char32_t{1};
    if (c >= 0x179 && c <= 0x17E) return (c % 2 == 0) ? c - 1 : c;
    if (c == 0x3C2) return 0x3A3;                                // final sigma
    if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;               // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;               // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

}  // namespace

std::string Upper(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        int length = 1;
        if (Decode(text, i, cp, length)) {
            Encode(UpperOf(cp), out);
        } else {
            out += text[i];  // kept as it was
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string Clip(const std::string& text, std::size_t maxChars) {
    std::size_t i = 0, chars = 0;
    while (i < text.size() && chars < maxChars) {
        char32_t cp = 0;
        int length = 1;
        Decode(text, i, cp, length);
        i += static_cast<std::size_t>(length);
        ++chars;
    }
    return text.substr(0, i);
}

std::string DisplayName(const std::string& name, bool isNameUppercase) {
    return isNameUppercase ? Upper(name) : name;
}

}  // namespace Standings
