#pragma once
// Registers the game's templates at their resource paths.

namespace content {

// "Tiles/TileBlack" .. "Tiles/TileWater" (the six terrain kinds, in kind
// order), "Tiles/TileStairs", "Tiles/Finish" and "Tiles/EnvCube".
void RegisterTileTemplates();
// "Main/FollowName", "Main/AddScore" and "Main/Bot".
void RegisterMainTemplates();

// Resource paths of the terrain tiles, by kind.
inline constexpr const char* kTilePaths[6] = {"Tiles/TileBlack", "Tiles/TileDirt", "Tiles/TileIce",
                                              "Tiles/TileSnow",  "Tiles/TileLava", "Tiles/TileWater"};

}  // namespace content
