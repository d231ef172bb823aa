#pragma once
// The in-game settings panel that edits every persisted value.
#include "game/core/Singleton.h"

class GameSettings : public Singleton<GameSettings> {};
