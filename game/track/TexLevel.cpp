/*
 * Cuts one framed level out of an image and turns its pixels into tile records. TexGetLevelColors
 * finds the frame and returns its inner pixels and size; TexGetTiles takes both as they are. The
 * two share TexGetIdx, so they agree on which end of the pixel list is the top row.
 */
#include "game/track/TexLevel.h"

#include <algorithm>

namespace A {
namespace {

bool Inside(int x, int y, const engine::Vector2Int& size) { return x >= 0 && y >= 0 && x < size.x && y < size.y; }

}  // namespace

// In a 4 x 3 image the top-left cell (0, 0) is pixel 0 + 2 * 4 = 8, the start of the last row in
// the list.
int TexGetIdx(int x, int y, int w, int h) { return x + (h - 1 - y) * w; }

engine::Vector2Int TexGetRectSize(int x, int y, int w, int h, const std::vector<engine::Color>& colors) {
    const engine::Color c = colors[TexGetIdx(x, y, w, h)];
    int rw = 0, rh = 0;
    while (x + rw < w && colors[TexGetIdx(x + rw, y, w, h)] == c) ++rw;
    while (y + rh < h && colors[TexGetIdx(x, y + rh, w, h)] == c) ++rh;
    return {rw, rh};
}

std::vector<engine::Color> TexGetLevelColors(const engine::Texture2D& tex, const engine::Color& borderCol, int level,
                                             engine::Vector2Int& size) {
    const int w = tex.Width(), h = tex.Height();
    const std::vector<engine::Color> colors = tex.GetPixels();
    int found = 0;
    for (int b = 1; b < h; ++b) {
        int x = 0;
        while (x < w && colors[TexGetIdx(x, b, w, h)] != borderCol) ++x;
        if (x == w) continue;
        int bandHeight = 0;
        while (x < w) {
            if (colors[TexGetIdx(x, b, w, h)] != borderCol) {
                ++x;
                continue;
            }
            const engine::Vector2Int r = TexGetRectSize(x, b, w, h, colors);
            if (r.x < 3 || r.y < 3) {  // a line or a dot, not a frame with room inside
                x += std::max(r.x, 1);
                continue;
            }
            // The first frame of a row sets the height of the whole band, so frames side by side
            // should be equally tall.
            if (bandHeight == 0) bandHeight = r.y;
            if (++found == level) {
                size = {r.x - 2, r.y - 2};
                // GetPixels counts rows from the bottom. With h = 10, b = 2 and r.y = 5 the frame
                // covers rows 2 to 6 from the top, so its lowest inner row is 10 - 2 - 5 + 1 = 4
                // from the bottom.
                return tex.GetPixels(x + 1, h - b - r.y + 1, r.x - 2, r.y - 2);
            }
            x += r.x;
        }
        // The loop's own ++b adds the last row; without the jump the frames' side columns would be
        // scanned again.
        if (bandHeight > 0) b += bandHeight - 1;
    }
    size = {0, 0};
    return {};
}

std::vector<LevelTile> TexGetTiles(const std::vector<engine::Color>& colors, const engine::Vector2Int& size,
                                   const engine::Color& emptyCol, bool isCorner) {
    std::vector<LevelTile> out;
    if (size.x <= 0 || size.y <= 0 || colors.size() < static_cast<size_t>(size.x) * size.y) return out;
    auto filled = [&](int x, int y) {
        return Inside(x, y, size) && colors[TexGetIdx(x, y, size.x, size.y)] != emptyCol;
    };
    // Neighbours in ring order, y pointing down. Each corner j reads three in a row from 2 * j:
    // lower left, lower right, upper right, upper left; the last wraps to entry 0 through k % 8.
    static constexpr int kNeighbours[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            std::array<bool, 5> flags{};
            flags[0] = filled(x, y);
            for (int j = 0; j < 4; ++j) {
                auto at = [&](int k) { return filled(x + kNeighbours[k % 8][0], y + kNeighbours[k % 8][1]); };
                const bool a = at(2 * j), c = at(2 * j + 1), e = at(2 * j + 2);
                if (isCorner) flags[1 + j] = flags[0] ? (a || c || e) : (a && e);
                else flags[1 + j] = flags[0] ? (a || e) : (a && c && e);
            }
            if (std::any_of(flags.begin(), flags.end(), [](bool f) { return f; }))
                out.emplace_back(engine::Vector2Int(x, y), flags);
        }
    return out;
}

engine::Vector4 SprBorder(float l, float r, float t, float b) { return {l, b, r, t}; }

std::shared_ptr<engine::Texture> SprTex(const engine::Sprite& spr) { return spr.GetTexture(); }

std::shared_ptr<engine::Sprite> TexSpr(std::shared_ptr<engine::Texture> tex) {
    return engine::Sprite::FromTexture(std::move(tex));
}

}  // namespace A
