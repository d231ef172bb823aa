#pragma once
// Level-building tools on the A facade that the race never calls: levels
// drawn as coloured pixels inside one-pixel frames are cut out of an image
// and turned into tile records with corner flags; sprite helpers.
//
// Grids are read with row 0 at the top: cell (x, y) of a w x h image is
// pixel x + (h - 1 - y) * w of a pixel list whose rows run bottom to top.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "game/track/LevelSpawner.h"

namespace A {

int TexGetIdx(int x, int y, int w, int h);
// Width (rightwards) and height (downwards) of the run of cells with the
// colour of cell (x, y), the cell itself included.
engine::Vector2Int TexGetRectSize(int x, int y, int w, int h, const std::vector<engine::Color>& colors);
// The pixels inside the level-th frame of borderCol (numbered from 1 in
// reading order), rows bottom to top, and its inner size; none and (0, 0)
// when there is no such frame. Frames too small to hold a cell are skipped.
std::vector<engine::Color> TexGetLevelColors(const engine::Texture2D& tex, const engine::Color& borderCol, int level,
                                             engine::Vector2Int& size);
// One record per cell that has its body or a corner: filled cells are those
// inside the grid whose colour is not emptyCol.
std::vector<LevelTile> TexGetTiles(const std::vector<engine::Color>& colors, const engine::Vector2Int& size,
                                   const engine::Color& emptyCol, bool isCorner);

// (l, b, r, t): a sprite border in left, bottom, right, top order.
engine::Vector4 SprBorder(float l, float r, float t, float b);
std::shared_ptr<engine::Texture> SprTex(const engine::Sprite& spr);
// A sprite over the whole texture, pivot at the centre.
std::shared_ptr<engine::Sprite> TexSpr(std::shared_ptr<engine::Texture> tex);

}  // namespace A
