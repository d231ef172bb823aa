#pragma once
// Checks of the `tread` program's option values, with messages a user can act
// on: what was wrong with the text given and what would do instead.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// Game time the headless run and the screenshot may ask for: beyond it a run
// is hours of work (every frame is simulated).
inline constexpr double kMaxRunSeconds = 86400;
inline constexpr long long kMaxRunFrames = 5'184'000;  // kMaxRunSeconds at 60 frames a second
inline constexpr double kMaxScreenshotAt = 3600;

// A finite decimal number above `low` (or at it when lowIncluded) and at
// most `high`. "abc" is "not a number"; nan and inf are refused.
CLI::Validator NumberBetween(double low, bool lowIncluded, double high, const std::string& highNote);
// A whole number from low to high (no sign for unsigned ranges).
CLI::Validator WholeNumberBetween(long long low, long long high, const std::string& highNote);
// A seed: a whole number from 0 to 2^64 - 1, nothing else.
CLI::Validator SeedNumber();
// WIDTHxHEIGHT, each 1..8192.
CLI::Validator WindowSizeText();
// A file name to write a picture to whose extension names a type we write.
CLI::Validator ImageFileName();

// The seed text as a number (after SeedNumber accepted it).
std::optional<std::uint64_t> ParseSeed(const std::string& text);

}  // namespace app
