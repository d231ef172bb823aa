/*
 * Saves a screenshot and rewrites the sprite border in a text file. Both functions run their
 * checks in order and leave at the first failure through Refuse, which logs the reason. The border
 * edit builds the whole new text in memory and writes it only after every check and the read have
 * passed.
 */
#include "util/ADev.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Screenshot.h"
#include "util/ExtensionTypeCast.h"

namespace A {
namespace {

namespace fs = std::filesystem;

// The constant false lets a caller log and leave in a single return statement.
bool Refuse(const std::string& what) {
    engine::Log::Error(what);
    return false;
}

// Whether `inner` (made absolute, links followed where they exist) lies in `outer`.
bool Inside(const fs::path& inner, const fs::path& outer) {
    // With an error_code the filesystem calls report failure instead of throwing, and a path that
    // cannot be resolved counts as outside.
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    if (ec) return false;
    const fs::path b = fs::weakly_canonical(outer, ec);
    if (ec) return false;
    auto ai = a.begin();
    // Compares whole path components, not text: /work/game2 starts with the text /work/game but is
    // not inside it.
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai)
        if (ai == a.end() || *ai != *bi) return false;
    return true;
}

}  // namespace

bool Screenshot(const std::string& path, const std::string& name) {
    if (name.empty()) return Refuse("Screenshot: no name given");
    // Tested before the folder is made, so a headless run leaves no empty folder behind.
    if (!engine::Graphics::HasGpu()) return Refuse("Screenshot: nothing is drawn (no window or offscreen GPU)");
    const std::string file = path + "/" + name + ".png";
    std::error_code ec;
    // A folder that already exists is not an error, and ec stays clear when path is empty.
    if (!path.empty()) fs::create_directories(path, ec);
    if (ec) return Refuse("Screenshot: cannot make the folder " + path + ": " + ec.message());
    std::string why;
    if (!engine::Screenshot::SaveNextFrame(file, &why)) return Refuse("Screenshot: " + why);
    return true;
}

bool SetSprBorder(const std::string& path, const engine::Vector4& border) {
    const std::string what = "SetSprBorder: " + (path.empty() ? std::string("''") : path);
    const fs::path p(path);
    if (path.empty() || p.is_absolute()) return Refuse(what + ": give a path relative to the project folder");
    // Looks at whole components, so a file name such as a..b passes while a/../b is refused.
    for (const fs::path& part : p)
        if (part == "..") return Refuse(what + ": '..' is not allowed in the path");
    std::error_code ec;
    const fs::path project = fs::current_path(ec);
    // Resolves links, which the component test above cannot see.
    if (ec || !Inside(project / p, project)) return Refuse(what + ": the path leads outside the project folder");
    if (!fs::is_regular_file(project / p, ec)) return Refuse(what + ": no such file");

    // Binary mode keeps every byte as it is; text mode on Windows would turn \r\n into \n.
    std::ifstream in(project / p, std::ios::binary);
    if (!in) return Refuse(what + ": cannot be read");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Closed before the same file is replaced, since Windows can refuse to replace an open file.
    in.close();

    using ExtensionTypeCast::detail::NumberText;
    const std::string value = "spriteBorder: {x: " + NumberText(border.x) + ", y: " + NumberText(border.y) +
                              ", z: " + NumberText(border.z) + ", w: " + NumberText(border.w) + "}";
    static constexpr std::string_view kKey = "spriteBorder:";
    std::string out;
    out.reserve(text.size() + 64);
    size_t replaced = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t lineEnd = end;
        if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;  // keeps Windows line ends
        const std::string_view line(text.data() + start, lineEnd - start);
        const size_t at = line.find(kKey);
        if (at == std::string_view::npos) {
            out.append(line);
        } else {
            // Text before the key is kept and the rest of the line dropped, so an indented line
            // keeps its indentation.
            out.append(line.substr(0, at));
            out += value;
            ++replaced;
        }
        // Copies the line end unchanged: two characters for \r\n, one for \n, and no newline after
        // a last line that had none.
        out.append(text, lineEnd, end - lineEnd + (end < text.size() ? 1 : 0));
        start = end + 1;
    }
    std::string why;
    const std::vector<uint8_t> bytes(out.begin(), out.end());
    if (!engine::WriteFileWhole((project / p).string(), bytes, &why)) return Refuse(what + ": " + why);
    // Only a warning: the text was written back unchanged, and the call still succeeds.
    if (replaced == 0) engine::Log::Warning(what + ": no spriteBorder line in the file");
    return true;
}

}  // namespace A
