#pragma once
// Clips its descendants to its rectangle like RectMask2D (the screen-aligned
// bounds; no stencil shapes), optionally hiding its own graphic.
#include "engine/ui/RectMask2D.h"

namespace engine {

class Mask : public RectMask2D {
public:
    // Whether the object's own graphic is drawn (it still clips either way).
    bool showMaskGraphic = true;
};

}  // namespace engine
