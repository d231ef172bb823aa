/*
 * Ranks racers' records, turns race results into scores and points, and builds the text shown for
 * them. Nothing is kept between calls, and only Sort changes what it is given. Names are walked as
 * UTF-8 code points, so changing case or clipping does not split a character.
 */
#include "game/standings/Standings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/NumberText.h"
#include "engine/text/Utf8.h"

namespace Standings {

void Sort(LeaderBoardDatas& datas) {
    // Group rank: live 0, not live 1, missing 2; stable keeps list order.
    auto group = [](const std::shared_ptr<LeaderBoardData>& d) { return !d ? 2 : (d->isLive ? 0 : 1); };
    std::stable_sort(datas.begin(), datas.end(), [&](const auto& x, const auto& y) {
        const int gx = group(x), gy = group(y);
        if (gx != gy) return gx < gy;
        // Two missing records compare as equal, which also keeps the next line from dereferencing
        // null. Live 3, not live 9, live 5 sort as 5, 3, 9.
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
    // Metres no longer count after arrival. First gets 99 times kArrivalScore; place 99 and later
    // get 1 times, still above the kArrivalScore - 1 that caps a racer who has not arrived.
    if (arrival > 0) return kArrivalScore * static_cast<float>(100 - std::min(arrival, 99));
    return std::isfinite(metres) ? std::clamp(metres, 0.0f, kArrivalScore - 1) : 0.0f;
}

// 5 gives 500; negatives give 0, and the clamp tops the result at 100000.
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
                // The closing bracket is part of the key, so "(score)" cannot match the start of
                // "(score2)".
                if (format.compare(i, k.size(), k) == 0) {
                    // The inserted value is not scanned again: a racer named "(place)" shows up
                    // literally.
                    out += value;
                    i += k.size();
                    replaced = true;
                    break;
                }
            }
        }
        // A bracket that opens no known key is copied like other text.
        if (!replaced) out += format[i++];
    }
    return out;
}

namespace {

char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1: a-grave .. thorn
    if (c == 0xFF) return 0x178;                                 // y-diaeresis
    if (c >= 0x100 && c <= 0x137) return c & ~char32_t{1};       // Latin Extended-A pairs
    // Here the even code is the lower-case one, unlike the ranges around it: 0x13A becomes 0x139.
    if (c >= 0x139 && c <= 0x148) return (c % 2 == 0) ? c - 1 : c;
    if (c >= 0x14A && c <= 0x177) return c & ~char32_t{1};
    if (c >= 0x179 && c <= 0x17E) return (c % 2 == 0) ? c - 1 : c;
    // Must come before the Greek range, whose subtraction would give 0x3A2 instead of capital
    // sigma.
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
        // A byte that is not UTF-8 is kept as it was.
        const engine::Utf8Char c = engine::DecodeUtf8At(text, i, engine::BadUtf8::EachByte);
        if (c.valid) engine::AppendUtf8(out, UpperOf(c.codepoint));
        else out += text[i];
        i += c.length;
    }
    return out;
}

// The limit counts code points, not bytes: two characters of two bytes each, clipped to 1, leave 2
// bytes. Shorter text comes back whole.
std::string Clip(const std::string& text, std::size_t maxChars) {
    std::size_t i = 0, chars = 0;
    for (; i < text.size() && chars < maxChars; ++chars)
        i += engine::DecodeUtf8At(text, i, engine::BadUtf8::EachByte).length;
    return text.substr(0, i);
}

std::string DisplayName(const std::string& name, bool isNameUppercase) {
    return isNameUppercase ? Upper(name) : name;
}

}  // namespace Standings
