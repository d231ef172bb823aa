// Texture2D::Load and FromMemory: PNG decoding through stb_image. Only PNG is
// accepted (checked by its signature before decoding), and the size is read
// from the header first, so a file claiming a huge image is refused before
// any pixel memory is taken.
#include <stb_image.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// 256 MiB, or 268435456 bytes, which fits the int length that stb_image takes.
constexpr std::streamoff kMaxFileBytes = 256ll << 20;

// Frees the decoded pixels on each way out of the scope. A copy would free them twice, so keep it
// a plain local.
struct StbPixels {
    stbi_uc* data = nullptr;
    ~StbPixels() { stbi_image_free(data); }
};

// Returns null so that a caller can report and leave in one statement; error may be null.
std::shared_ptr<Texture2D> Fail(std::string* error, const std::string& name, const std::string& why) {
    if (error) *error = "cannot load image " + name + ": " + why;
    return nullptr;
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::FromMemory(const std::vector<uint8_t>& bytes, const std::string& name,
                                                 std::string* error) {
    if (bytes.empty()) return Fail(error, name, "the file is empty");
    // The size test runs first, so memcmp cannot read past a short buffer.
    if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
        return Fail(error, name, "not a PNG image");
    if (bytes.size() > static_cast<size_t>(kMaxFileBytes)) return Fail(error, name, "the file is too large");
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels))
        return Fail(error, name, std::string("damaged PNG (") + stbi_failure_reason() + ")");
    // At the limit of 8192 x 8192 the decoded RGBA pixels take 256 MiB.
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide)
        return Fail(error, name,
                    std::to_string(w) + "x" + std::to_string(h) + " is larger than " + std::to_string(kMaxImageSide) +
                        " pixels a side");
    StbPixels px;
    // The final 4 asks for RGBA whatever the file holds; channels still receives the file's own
    // count.
    px.data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!px.data) return Fail(error, name, std::string("damaged or truncated PNG (") + stbi_failure_reason() + ")");
    auto t = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA8);
    std::vector<uint8_t>& out = t->MutableRawBytes();
    // Bytes in one row: 12 for w = 3. With h = 4, source row 0 goes to row 3.
    const size_t row = static_cast<size_t>(w) * 4;
    // The file's first row is the top one; ours is the bottom one.
    for (int y = 0; y < h; ++y) std::memcpy(&out[static_cast<size_t>(h - 1 - y) * row], px.data + y * row, row);
    t->SetName(name);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path, std::string* error) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on some systems, so it is ruled out first; ec keeps
    // the test from throwing.
    if (std::filesystem::is_directory(path, ec)) return Fail(error, path, "it is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, path.empty() ? "''" : path, std::strerror(errno));
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return Fail(error, path, "the file cannot be read");
    if (size > kMaxFileBytes) return Fail(error, path, "the file is too large");
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // An empty file skips the read and goes on to FromMemory, which reports it as empty.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        return Fail(error, path, "the file cannot be read");
    std::shared_ptr<Texture2D> t = FromMemory(bytes, path, error);
    if (t) {
        // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
        std::string stem = path.substr(path.find_last_of('/') + 1);
        // "art/tree.v2.png" becomes "tree.v2", while ".png" keeps its name because its dot is at
        // 0.
        if (const size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
        t->SetName(stem);
    }
    return t;
}

}  // namespace engine
