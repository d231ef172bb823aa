// Levels read from pictures: frames, grids and corner flags.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderTexture.h"
#include "game/track/TexLevel.h"

namespace {

using engine::Color;
using engine::Vector2Int;

// Draws rows given top first: '#' border, 'x' filled, '.' empty.
std::unique_ptr<engine::Texture2D> Picture(const std::vector<std::string>& rows) {
    const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
    auto tex = std::make_unique<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = rows[y][x];
            tex->SetPixel(x, h - 1 - y, c == '#' ? Color::red : c == 'x' ? Color::black : Color::white);
        }
    return tex;
}

TEST(TexLevel, GridIndicesReadFromTheTop) {
    EXPECT_EQ(A::TexGetIdx(0, 0, 4, 3), 8);
    EXPECT_EQ(A::SprBorder(1, 2, 3, 4), engine::Vector4(1, 4, 2, 3));
}

TEST(TexLevel, FramesAreFoundInReadingOrder) {
    const auto pic = Picture({
        "..........",
        ".####.###.",
        ".#x.#.#x#.",
        ".#.x#.###.",
        ".####.....",
        "..........",
        "..#####...",
        "..#xxx#...",
        "..#####...",
        "...#......",  // a stray dot: not a frame
    });
    const engine::Texture2D& tex = *pic;
    Vector2Int size;
    auto first = A::TexGetLevelColors(tex, Color::red, 1, size);
    EXPECT_EQ(size, Vector2Int(2, 2));
    ASSERT_EQ(first.size(), 4u);
    // Rows come bottom first: the bottom row is ". x", the top "x .".
    EXPECT_EQ(first[0], Color::white);
    EXPECT_EQ(first[1], Color::black);
    EXPECT_EQ(first[2], Color::black);
    EXPECT_EQ(first[3], Color::white);
    A::TexGetLevelColors(tex, Color::red, 2, size);
    EXPECT_EQ(size, Vector2Int(1, 1));
    auto third = A::TexGetLevelColors(tex, Color::red, 3, size);
    EXPECT_EQ(size, Vector2Int(3, 1));
    EXPECT_EQ(third.size(), 3u);
    EXPECT_TRUE(A::TexGetLevelColors(tex, Color::red, 4, size).empty());
    EXPECT_EQ(size, Vector2Int(0, 0));
}

// Blocks and lines of the border colour too thin to hold a level are passed
// over: the only frame is level 1, whatever stands before it.
TEST(TexLevel, ThinRunsAreNoFrames) {
    const auto pic = Picture({
        "..........",
        ".##.####..",  // a 2 x 2 block, a line one pixel tall
        ".##.......",
        ".#........",  // a column one pixel wide
        ".#..###...",
        ".#..#x#...",
        "....###...",
    });
    Vector2Int size;
    const auto level = A::TexGetLevelColors(*pic, Color::red, 1, size);
    EXPECT_EQ(size, Vector2Int(1, 1));
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0], Color::black);
    EXPECT_TRUE(A::TexGetLevelColors(*pic, Color::red, 2, size).empty());
}

TEST(TexLevel, TilesCarryBodyAndCorners) {
    // A single filled cell: body only, corners clear without corner mode.
    auto one = A::TexGetTiles({Color::black}, {1, 1}, Color::white, false);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].actives, (std::array<bool, 5>{true, false, false, false, false}));
    // An empty cell between two filled neighbours that meet at a corner.
    // Grid (top row first):  x .
    //                        . .   with the cell (1,0) empty, (0,0) filled.
    const std::vector<Color> colors = {Color::white, Color::white,   // bottom row y = 1
                                       Color::black, Color::white};  // top row y = 0
    auto tiles = A::TexGetTiles(colors, {2, 2}, Color::white, true);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].pos, Vector2Int(0, 0));
    EXPECT_TRUE(tiles[0].actives[0]);
}

}  // namespace

namespace {

TEST(TexLevel, ASpriteOfAWholeTextureAndBack) {
    const std::shared_ptr<engine::Texture> textures[] = {
        std::make_shared<engine::Texture2D>(8, 4),
        std::make_shared<engine::Texture2D>(1, 1),
        std::make_shared<engine::RenderTexture>(16, 32),  // made at run time, e.g. a picker's texture
    };
    for (const auto& tex : textures) {
        const std::shared_ptr<engine::Sprite> spr = A::TexSpr(tex);
        ASSERT_TRUE(spr);
        const engine::Rect whole(0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height()));
        EXPECT_EQ(spr->PixelRect(), whole);
        EXPECT_EQ(spr->UvRect(), engine::Rect(0, 0, 1, 1));
        EXPECT_EQ(spr->Pivot(), engine::Vector2(0.5f, 0.5f));
        EXPECT_EQ(A::SprTex(*spr), tex) << "the same texture, not a copy";
    }
    EXPECT_FALSE(A::TexSpr(nullptr));
    // A sprite cut from part of a texture still gives the whole texture.
    const auto sheet = std::make_shared<engine::Texture2D>(64, 64);
    EXPECT_EQ(A::SprTex(*engine::Sprite::Create(sheet, {16, 16, 8, 8})), sheet);
}

}  // namespace
