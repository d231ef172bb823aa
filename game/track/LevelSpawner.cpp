#include "game/track/LevelSpawner.h"

bool LevelSpawner::BoolFirstTile = false;
int LevelSpawner::a = 0;
int LevelSpawner::b = 1;
int LevelSpawner::c = 2;
int LevelSpawner::firsTileType = 0;
