// Font's file side: reading a font file, and the search for the default font.
#include "engine/render/Font.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"

namespace engine {
namespace {

constexpr std::uintmax_t kMaxFontFileBytes = 64u << 20;

// The whole file in one read; false with the reason when it is not a
// readable regular file of a sane size.
bool ReadFontFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& why) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        why = "no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        why = "its size cannot be read";
        return false;
    }
    if (static_cast<std::uintmax_t>(size) > kMaxFontFileBytes) {
        why = "larger than " + std::to_string(kMaxFontFileBytes >> 20) + " MB";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0, std::ios::beg);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        why = "read failed";
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadFontFile(path, bytes, why)) {
        Log::Error("font: cannot open '" + LogSafe(path) + "' (" + why + ")");
        return nullptr;
    }
    return FromMemory(std::move(bytes), std::filesystem::path(path).stem().string());
}

// --- default font search --------------------------------------------------------

namespace {

struct DefaultFontState {
    std::vector<std::string> searchPaths;
    bool systemFolders = true;
    bool searched = false;
    std::shared_ptr<Font> font;
    std::string path;
};

DefaultFontState& DefaultState() {
    // The object table must outlive the cached atlases (they are objects), so
    // make sure it exists before this state does.
    static const bool tableFirst = (Texture2D::White(), true);
    (void)tableFirst;
    static DefaultFontState state;
    return state;
}

constexpr const char* kDefaultFileName = "DejaVuSans.ttf";

// An entry is a font file when it names one (by extension or because it is
// a file), otherwise a folder to look for DejaVuSans.ttf in.
std::string AsFontFile(const std::string& entry) {
    std::filesystem::path p(entry);
    std::string ext = p.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::error_code ec;
    if (ext == ".ttf" || ext == ".otf" || ext == ".ttc" || std::filesystem::is_regular_file(p, ec)) return entry;
    return (p / kDefaultFileName).string();
}

}  // namespace

void Font::SetSearchPaths(std::vector<std::string> paths, bool systemFolders) {
    DefaultFontState& s = DefaultState();
    s.searchPaths = std::move(paths);
    s.systemFolders = systemFolders;
    s.searched = false;
    s.font.reset();
    s.path.clear();
}

void Font::ResetDefault() {
    DefaultFontState& s = DefaultState();
    s.searched = false;
    s.font.reset();
    s.path.clear();
}

std::vector<std::string> Font::CandidatePaths() {
    DefaultFontState& s = DefaultState();
    std::vector<std::string> out;
    if (const char* env = std::getenv("TREAD_FONT"); env && *env) out.push_back(AsFontFile(env));
    for (const std::string& p : s.searchPaths)
        if (!p.empty()) out.push_back(AsFontFile(p));
    if (!s.systemFolders) return out;
    const char* folders[] = {
        "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
        "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts",
    };
    for (const char* f : folders) out.push_back(std::string(f) + "/" + kDefaultFileName);
    if (const char* home = std::getenv("HOME"); home && *home) {
        out.push_back(std::string(home) + "/.local/share/fonts/" + kDefaultFileName);
        out.push_back(std::string(home) + "/.fonts/" + kDefaultFileName);
    }
    return out;
}

std::string Font::DefaultPath() { return DefaultState().path; }

std::shared_ptr<Font> Font::Default() {
    DefaultFontState& s = DefaultState();
    if (s.searched) return s.font;
    s.searched = true;
    const std::vector<std::string> candidates = CandidatePaths();
    for (const std::string& path : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::vector<uint8_t> bytes;
        std::string why;
        // Said, as a damaged file is, and the search goes on.
        if (!ReadFontFile(path, bytes, why)) {
            Log::Error("font: cannot open '" + LogSafe(path) + "' (" + why + "); looking further");
            continue;
        }
        // A damaged file says so and the search goes on, as if it were missing.
        s.font = FromMemory(std::move(bytes), std::filesystem::path(path).stem().string());
        if (s.font) {
            s.path = path;
            return s.font;
        }
    }
    std::string message = "font: DejaVu Sans not found, text will not be drawn. Looked in:";
    for (const std::string& path : candidates) message += "\n  " + LogSafe(path);
    if (candidates.empty()) message += " (nowhere: no search paths set)";
    message += "\nInstall fonts-dejavu-core, or set TREAD_FONT to a .ttf file or a folder holding " +
               std::string(kDefaultFileName) + ".";
    Log::Error(message);
    return nullptr;
}

}  // namespace engine
