#pragma once
// `--level L` and `--print-track`: start at a chosen level, and print the
// chain the game would build (a replay when the store asks for one).
#include <functional>

#include "engine/app/Engine.h"

namespace app {

// Stores level L as the player's progress, as if the store held it.
void ApplyStartLevel(int level);

// Runs the "Main" scene headless until its track is built and prints one line
// per tile, the finish and the standings:
//   tile <i> z=<z> kind=<k> <tag>
//   finish z=<z> kind=<k> <tag>
//   racer <rank> <name> <score>
// `setUp` registers the content, opens the store and loads "Main" (false:
// the data folder is another game's). Returns 0, or 1 when no track was built
// or set-up failed.
int RunPrintTrack(const std::function<bool(engine::Engine&)>& setUp);

}  // namespace app
