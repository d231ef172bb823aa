#pragma once
// Marks the object that holds the shop's skin entries.
#include "game/core/MB.h"

class SkinController : public MB {};
