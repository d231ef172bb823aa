#pragma once
// The game's own files (its fonts), found beside the program so an install
// can move: <program's folder>/TREAD_DATA_FROM_BIN, which is share/tread
// next to bin/ once installed and the copy the build stages in the build
// tree (build/share/tread) before that.
#include <string>

namespace app {

// The folder, or empty with the reason in *why.
std::string FindGameData(std::string* why);

// Puts the game's fonts first in the font search (after TREAD_FONT). Without
// them, one line on stderr and the system's fonts are used. With verbose it
// says which folder and which font the run uses.
void UseGameData(bool verbose);

}  // namespace app
