/*
 * Encodes RGBA pixels as an image file and puts it in place as a whole, so that a failed write
 * leaves an existing regular file as it was. WriteImageFile picks the format from the extension,
 * orders the rows, encodes into memory and passes the bytes to WriteFileWhole. That writes a
 * temporary file beside the target and renames it over the target; existing targets that are not
 * regular files are written directly. Failures return false and put a reason in `error` if it is
 * not null.
 */
#include "engine/render/ImageFile.h"

#include <stb_image_write.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

constexpr int kJpegQuality = 92;

std::string LowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Callback for stb, which may deliver an image in several pieces; `context` is the vector that
// gathers them.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// write may take fewer bytes than offered, so it repeats from where it stopped: if 4096 of 10000
// are taken, the next call offers 5904. A signal is no failure. On false, errno holds the reason,
// which is why a return of 0 sets one.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string SystemReason(int code) { return std::strerror(code); }

// Straight into something that is not a regular file (it cannot be replaced).
bool WriteInto(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = SystemReason(errno);
        return false;
    }
    const bool wrote = WriteAll(fd, bytes);
    // Saved at once, since close may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!wrote || !closed) {
        if (error) *error = SystemReason(wrote ? errno : writeErrno);
        return false;
    }
    return true;
}

}  // namespace

std::optional<ImageFileFormat> ImageFileFormatFor(const std::string& path) {
    const std::string ext = LowerExtension(path);
    // A name without an extension is written as PNG, and the name is kept as given.
    if (ext.empty() || ext == ".png") return ImageFileFormat::Png;
    if (ext == ".jpg" || ext == ".jpeg") return ImageFileFormat::Jpeg;
    if (ext == ".bmp") return ImageFileFormat::Bmp;
    if (ext == ".tga") return ImageFileFormat::Tga;
    return std::nullopt;
}

std::string ImageFileExtensions() { return ".png, .jpg, .bmp or .tga"; }

bool WriteFileWhole(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    namespace fs = std::filesystem;
    if (path.empty()) {
        if (error) *error = "no file name given";
        return false;
    }
    std::error_code ec;
    // A missing target is no error here; it takes the path of a regular file below.
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        if (error) *error = SystemReason(EISDIR);
        return false;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) return WriteInto(path, bytes, error);

    // A name of our own beside the target, so the rename stays on one file system.
    static std::atomic<unsigned> counter{0};
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    int fd = -1;
    std::string temp;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // The process id separates processes, the counter separates threads and attempts:
        // ".shot.png.tmp-4321-0".
        const std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter++);
        temp = (folder / name).string();
        // O_EXCL refuses a name already in use, so no other file is overwritten. Only that case is
        // retried with the next counter value; any other error ends the loop.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        if (error) *error = SystemReason(errno);
        return false;
    }
    // Holds the first error and makes later steps skip, but close runs in any case so the
    // descriptor is not leaked.
    int failure = 0;
    if (!WriteAll(fd, bytes)) failure = errno;
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file. EINVAL means the file does not support syncing and is accepted.
    if (!failure && ::fsync(fd) != 0 && errno != EINVAL) failure = errno;
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
    if (failure) {
        ::unlink(temp.c_str());
        if (error) *error = SystemReason(failure);
        return false;
    }
    return true;
}

bool WriteImageFile(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                    ImageRows rows, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot write " + (path.empty() ? std::string("''") : path) + ": " + why;
        return false;
    };
    const std::optional<ImageFileFormat> format = ImageFileFormatFor(path);
    if (!format) return fail("unknown image type '" + LowerExtension(path) + "' (use " + ImageFileExtensions() + ")");
    // Four bytes a pixel: 64 x 32 needs exactly 8192. Widening before multiplying avoids int
    // overflow.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        return fail("no pixels to write");
    const std::vector<uint8_t>* pixels = &rgba;
    std::vector<uint8_t> flipped;
    const size_t row = static_cast<size_t>(width) * 4;
    // The encoders expect the top row first, so row 0 moves to height - 1; otherwise the caller's
    // pixels are used without a copy.
    if (rows == ImageRows::BottomFirst) {
        flipped.resize(rgba.size());
        for (int y = 0; y < height; ++y)
            std::memcpy(&flipped[static_cast<size_t>(height - 1 - y) * row], &rgba[static_cast<size_t>(y) * row], row);
        pixels = &flipped;
    }
    std::vector<uint8_t> encoded;
    int ok = 0;
    switch (*format) {
        case ImageFileFormat::Png:
            // Only the PNG writer takes a row length; the others assume tightly packed rows. JPEG
            // stores no alpha.
            ok = stbi_write_png_to_func(AppendBytes, &encoded, width, height, 4, pixels->data(), static_cast<int>(row));
            break;
        case ImageFileFormat::Jpeg:
            ok = stbi_write_jpg_to_func(AppendBytes, &encoded, width, height, 4, pixels->data(), kJpegQuality);
            break;
        case ImageFileFormat::Bmp:
            ok = stbi_write_bmp_to_func(AppendBytes, &encoded, width, height, 4, pixels->data());
            break;
        case ImageFileFormat::Tga:
            ok = stbi_write_tga_to_func(AppendBytes, &encoded, width, height, 4, pixels->data());
            break;
    }
    // Checked before the disk is touched, so a failed encode cannot harm an existing file.
    if (!ok || encoded.empty()) return fail("the image could not be encoded");
    std::string why;
    if (!WriteFileWhole(path, encoded, &why)) return fail(why);
    return true;
}

}  // namespace engine
