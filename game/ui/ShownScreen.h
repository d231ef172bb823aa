#pragma once
// The name of the screen a player sees now: "menu", "countdown", "race",
// "pause", "completed", "gameover", "newbest" or "shop"; "" when the race
// scene has no screen controller up.
#include <string>

std::string ShownScreen();
