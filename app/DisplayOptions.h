#pragma once
// The program's display options: --gles (draw through OpenGL ES 3.0, as
// phones do) and --verbose (let the display libraries and every [info] log
// line through; a window run is quiet otherwise, so the one line that says
// what happened is the first thing printed).
#include <CLI/CLI.hpp>

namespace app {

struct DisplayOptions {
    bool gles = false;
    bool verbose = false;
};

void AddDisplayOptions(CLI::App& cli, DisplayOptions& options);
// Called before a window (or its headless fallback) starts.
void QuietWindowRun(const DisplayOptions& options);

}  // namespace app
