#pragma once
// Lays out the active children of a UI element evenly along its longer
// side (a row when wide, a column when tall), each as big as fits with a
// gap, so two or three thumb-sized buttons share the tray.
#include "game/core/MB.h"

class Tray : public MB {
public:
    float gap = 30;        // canvas units between children
    float maxSide = 330;   // children are at most this wide and tall

    void LateUpdate() override;
    void Arrange();
};
