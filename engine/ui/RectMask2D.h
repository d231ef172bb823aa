#pragma once
// Clips the graphics of its object and of every descendant to its rectangle
// (the screen-aligned bounds when rotated); pointer events outside it miss.
#include "engine/core/Behaviour.h"

namespace engine {

class RectMask2D : public Behaviour {};

}  // namespace engine
