#pragma once
// Lines the track with scenery.
#include "game/core/Singleton.h"

class EnvSpawner : public Singleton<EnvSpawner> {};
