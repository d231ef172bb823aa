#pragma once
// Standings rules as plain functions over records: order, the player's
// place, row text and how a racer's name is shown. LeaderBoardData and
// Character call these; tests call them directly.
#include <cstddef>
#include <string>

#include "game/standings/LeaderBoardData.h"

namespace Standings {

// Longest name the start menu keeps, in characters (not bytes).
inline constexpr std::size_t kMaxNameChars = 24;

// Live records first, then the others; each group by score, highest first,
// keeping list order between equal scores. Null entries go last.
void Sort(LeaderBoardDatas& datas);

// Index of the first player record, -1 when there is none.
int PlayerIdx(const LeaderBoardDatas& datas);

// A racer's standings score in a race: metres run from the start line
// while racing (never below 0); once over the line, every finisher ranks
// above every racer still on the road, earlier arrivals first (arrival 1
// is the first over the line, 0 not arrived).
inline constexpr float kArrivalScore = 100000;
float RaceScore(float metres, int arrival);

// Points a won race adds to the run's score: 100 for each multiplier tile reached.
int RacePoints(int finMulti);

// The row text: "(name)", "(score)", "(score2)" and "(place)" of `format`
// replaced in one pass over the template, so a name that reads like a key
// ("(score)") is shown as it is. Other text is kept.
std::string Format(const LeaderBoardData& data, const std::string& format, int place);

// A score in the shortest general decimal form: 0 -> "0", 12.5 -> "12.5".
std::string Number(float value);

// Upper case of UTF-8 text, character by character (Latin, Greek and
// Cyrillic letters; anything else, invalid bytes included, is kept).
std::string Upper(const std::string& text);

// The first `maxChars` characters of UTF-8 text, never cutting one in half.
std::string Clip(const std::string& text, std::size_t maxChars = kMaxNameChars);

// A racer's name as its labels show it.
std::string DisplayName(const std::string& name, bool isNameUppercase);

}  // namespace Standings
