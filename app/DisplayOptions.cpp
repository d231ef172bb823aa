#include "app/DisplayOptions.h"

#include "engine/app/window/GlWindow.h"
#include "engine/log/Log.h"

namespace app {

void AddDisplayOptions(CLI::App& cli, DisplayOptions& options) {
    cli.add_flag("--gles", options.gles, "Draw through an OpenGL ES 3.0 context (window and screenshot)");
    cli.add_flag("--verbose", options.verbose,
                 "Print the folder of the game's files and the font in use, the display drivers' own "
                 "messages and every [info] log line");
    // Screenshots and tests may start video too: driver chatter follows the flag everywhere.
    cli.callback([&options] { engine::GlWindow::SetDriverMessages(options.verbose); });
}

void QuietWindowRun(const DisplayOptions& options) {
    if (!options.verbose) engine::Log::SetDefaultOutputLevel(engine::LogKind::Warning);
}

}  // namespace app
