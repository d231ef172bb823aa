/*
 * Locates the folder of fonts that belongs to the program and puts it at the front of the font
 * search. A missing folder is not fatal: the reason is printed, the search paths stay as they were
 * and the run goes on.
 */
#include "app/GameData.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/render/Font.h"

namespace app {

namespace fs = std::filesystem;

std::string FindGameData(std::string* why) {
    std::error_code ec;
#ifdef TREAD_WEB_DATA_DIR
    const fs::path dir = TREAD_WEB_DATA_DIR;
#else
    // The file itself, links resolved: a link in PATH still finds its install.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        *why = "cannot tell where the program is (/proc/self/exe: " + ec.message() + ")";
        return {};
    }
    // The join is tidied as text only, folding any ".." steps without looking at the disk.
    const fs::path dir = (exe.parent_path() / TREAD_DATA_FROM_BIN).lexically_normal();
#endif
    const fs::path font = dir / "fonts" / "DejaVuSans.ttf";
    // This one font stands for the whole folder: if it is absent, the folder is treated as not
    // found.
    if (!fs::is_regular_file(font, ec)) {
        *why = "no " + font.string();
        return {};
    }
    return dir.string();
}

void UseGameData(bool verbose) {
    std::string why;
    const std::string dir = FindGameData(&why);
    if (dir.empty()) {
        std::fprintf(stderr, "tread: the game's own files are missing (%s); text uses the system's fonts\n",
                     why.c_str());
    } else {
        engine::Font::SetSearchPaths({(fs::path(dir) / "fonts").string()});
    }
    // The missing-files line above is printed even in a quiet run; only the lines below depend on
    // verbose.
    if (!verbose) return;
    std::printf("tread: game files: %s\n", dir.empty() ? "none" : dir.c_str());
    const std::string font = engine::Font::Default() ? engine::Font::DefaultPath() : "none";
    std::printf("tread: font: %s\n", font.c_str());
    std::fflush(stdout);
}

}  // namespace app
