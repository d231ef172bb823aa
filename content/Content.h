#pragma once
// Registers the game's scenes ("Boot", "Main") and templates with the engine.
// Call once after creating the engine and before the first frame.

namespace content {

void RegisterAll();

// The scene the program starts in.
inline constexpr const char* kFirstScene = "Boot";

}  // namespace content
