/*
 * Checks that image files load with the right pixels and that bad ones are refused with a useful
 * message. A small image is written through the image writer and read back, then its bytes are
 * cut, scrambled or edited to make the broken inputs. Files keep the top row first while textures
 * count rows from the bottom, so the expected pixels appear flipped vertically against the source
 * array. Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/render/ImageFile.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// A 3x2 image, top row first as files keep it: red green blue / white black half-clear grey.
std::vector<uint8_t> TopFirstPixels() {
    return {255, 0, 0, 255,    0, 255, 0, 255, 0, 0, 255, 255,
            255, 255, 255, 255, 0, 0, 0, 255,  128, 128, 128, 128};
}

// Writes the sample image as seed.png in the given folder and returns its bytes. The file stays
// there, and the first test loads it by name and ignores the bytes.
std::vector<uint8_t> PngBytes(const testsupport::TempDir& dir) {
    const std::string path = dir.File("seed.png");
    std::string error;
    EXPECT_TRUE(WriteImageFile(path, TopFirstPixels(), 3, 2, ImageRows::TopFirst, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(ImageLoadTest, PngLoadsWithTheBottomRowFirstAndBlockReadsWork) {
    testsupport::TempDir dir;
    PngBytes(dir);
    std::string error;
    auto t = Texture2D::Load(dir.File("seed.png"), &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->Name(), "seed");
    EXPECT_EQ(t->Width(), 3);
    EXPECT_EQ(t->Height(), 2);
    EXPECT_EQ(t->GetPixel(0, 1), Color::red);    // the file's top row is row 1
    EXPECT_EQ(t->GetPixel(0, 0), Color::white);
    EXPECT_NEAR(t->GetPixel(2, 0).a, 128 / 255.0f, 1e-6f);
    // The block starts at column 1 of the bottom row and runs left to right, then up: black, grey,
    // green, blue.
    const std::vector<Color> block = t->GetPixels(1, 0, 2, 2);  // rows from the bottom
    ASSERT_EQ(block.size(), 4u);
    EXPECT_EQ(block[0], Color::black);
    EXPECT_EQ(block[2], Color::green);
    EXPECT_EQ(block[3], Color::blue);
    // Starting at column 2, a width of 2 would need column 3, but the image ends at column 2. The
    // whole read is refused instead of being shortened.
    EXPECT_TRUE(t->GetPixels(2, 1, 2, 2).empty());  // runs off the image
}

TEST(ImageLoadTest, BadFilesAreRefusedWithTheirReason) {
    testsupport::TempDir dir;
    const std::vector<uint8_t> png = PngBytes(dir);
    std::vector<uint8_t> damaged = png;
    // The signature and header at the front stay intact, and so do the last 12 bytes, which are
    // the PNG's closing chunk. The file therefore still begins and ends like a whole image.
    for (size_t i = 40; i < damaged.size() - 12; ++i) damaged[i] ^= 0x5a;  // image data scrambled
    std::vector<uint8_t> huge = png;
    // A PNG stores its width in bytes 16 to 19, highest byte first. Changing the upper two turns 3
    // into 0x7f7f0003, more than two billion pixels.
    huge[16] = huge[17] = 0x7f;  // width in the header: far too wide (and the CRC no longer fits)
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;  // written unless the file is to be missing
        bool write;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.png", {}, false, "No such file"},
        {"empty.png", {}, true, "empty"},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}, true, "not a PNG"},
        {"cut.png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)), true, "PNG"},
        {"header.png", std::vector<uint8_t>(png.begin(), png.begin() + 8), true, "PNG"},
        {"damaged.png", damaged, true, "PNG"},
        {"huge.png", huge, true, ""},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File(c.file);
        if (c.write) WriteBytes(path, c.bytes);
        std::string error;
        EXPECT_FALSE(Texture2D::Load(path, &error)) << c.file;
        // The message has to name the file as well as the reason, so that a failed load can be
        // traced.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
    std::string error;
    // A folder can be opened as a path on some systems but not read as an image, so it gets its
    // own message.
    EXPECT_FALSE(Texture2D::Load(dir.Path().string(), &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_FALSE(Texture2D::FromMemory({}, "nothing", &error));
    EXPECT_NE(error.find("nothing"), std::string::npos) << error;
}

}  // namespace
