#pragma once
// The single holder of the scenery (A::ES): its scene object carries the
// spawners that line the road, such as the house rows.
#include "game/core/Singleton.h"

class EnvSpawner : public Singleton<EnvSpawner> {};
