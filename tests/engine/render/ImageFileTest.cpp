// Image files: the format the name asks for, whole files or none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/ImageFile.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

// Binary mode keeps the bytes exactly as stored, without newline translation. A file that cannot
// be opened gives an empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Four bytes a pixel, filled with a pattern that wraps at 256: byte 36 holds 252 and byte 37 holds
// 259 - 256 = 3. The width is widened first so that the product is computed as size_t.
std::vector<uint8_t> Pixels(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
    return rgba;
}

// Counts the direct entries of the folder, so a forgotten temporary file shows up as one too many.
size_t FilesIn(const std::filesystem::path& dir) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(ImageFile, WritesTheFormatTheExtensionNames) {
    struct Case {
        const char* name;
        std::string signature;  // the file's first bytes
    };
    // Letter case in the extension does not matter, and a name without one gives a PNG. The TGA
    // signature is built with an explicit length because a plain literal would end at its first
    // zero byte.
    const Case cases[] = {
        {"a.png", "\x89PNG"}, {"b.PNG", "\x89PNG"}, {"noextension", "\x89PNG"},
        {"c.jpg", "\xFF\xD8\xFF"}, {"d.JPEG", "\xFF\xD8\xFF"}, {"e.bmp", "BM"},
        {"f.tga", std::string("\0\0", 2)},  // no id, no colour map
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.File(c.name);
        std::string error;
        ASSERT_TRUE(WriteImageFile(path, Pixels(6, 4), 6, 4, ImageRows::BottomFirst, &error)) << c.name << error;
        EXPECT_EQ(Bytes(path).substr(0, c.signature.size()), c.signature) << c.name;
    }
    EXPECT_EQ(FilesIn(dir.Path()), std::size(cases)) << "no temporary files left behind";

    // In the last name only the final extension counts, so the earlier .png does not help.
    for (const char* name : {"x.gif", "x.webp", "x.png.txt"}) {
        std::string error;
        EXPECT_FALSE(WriteImageFile(dir.File(name), Pixels(2, 2), 2, 2, ImageRows::TopFirst, &error)) << name;
        EXPECT_NE(error.find("unknown image type"), std::string::npos) << error;
        EXPECT_NE(error.find(".jpg"), std::string::npos) << "says what would do";
        EXPECT_FALSE(std::filesystem::exists(dir.File(name)));
    }
}

TEST(ImageFile, FailuresGiveTheSystemsReasonAndKeepTheOldFile) {
    testsupport::TempDir dir;
    const std::string kept = dir.File("kept.png");
    std::ofstream(kept) << "old";
    struct Case {
        std::string path;
        std::string reason;
    };
    // On Linux /dev/full opens normally but fails each write as if the disk were full, which tests
    // an error that appears after opening.
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {dir.File("no/such/folder/x.png"), "No such file or directory"},
        {dir.Path().string(), "Is a directory"},
        {"", "no file name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteImageFile(c.path, Pixels(4, 4), 4, 4, ImageRows::TopFirst, &error)) << c.path;
        EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // Three bytes are far short of the 4 x 4 x 4 = 64 the size calls for. The call has to fail
    // before it touches the existing file, whose content is checked next.
    EXPECT_FALSE(WriteImageFile(kept, {1, 2, 3}, 4, 4, ImageRows::TopFirst, &error));
    EXPECT_EQ(Bytes(kept), "old");
    ASSERT_TRUE(WriteImageFile(kept, Pixels(4, 4), 4, 4, ImageRows::TopFirst, &error)) << error;
    EXPECT_EQ(Bytes(kept).substr(0, 4), "\x89PNG") << "replaced whole";
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

}  // namespace
}  // namespace engine
