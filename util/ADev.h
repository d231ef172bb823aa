#pragma once
// Development tools of the A facade (the namespace is shared with util/A.h):
// a screenshot of the next drawn frame into a folder, and rewriting the
// sprite border in an asset's settings file. Both log what went wrong and
// return false; neither is called by the race.
#include <string>

#include "engine/math/Vector4.h"

namespace A {

// Creates the folder `path` when missing and saves the next drawn frame, at
// the size it is drawn, to path + "/" + name + ".png". False (logged) with
// nothing drawing (headless), an empty name, or a folder that cannot be made.
bool Screenshot(const std::string& path, const std::string& name);

// In the file at `path`, relative to the project folder (the current folder),
// every stretch from "spriteBorder:" to the end of its line becomes
// "spriteBorder: {x: X, y: Y, z: Z, w: W}" with border's components in the
// shortest form that reads back. Refused (logged, file untouched): an
// absolute path, one with "..", one that leads outside the project folder
// (through a link too), or a missing file. The file is replaced whole.
bool SetSprBorder(const std::string& path, const engine::Vector4& border);

}  // namespace A
