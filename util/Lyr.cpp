/*
 * Converts between layer indices, bit masks and names, using the physics module for the names.
 */
#include "util/Lyr.h"

#include <bit>

#include "engine/physics/Physics.h"

namespace Lyr {

uint32_t LayerLm(int layer) {
    // Euclidean remainder, so the shift is never negative.
    const int bit = ((layer % 32) + 32) % 32;
    return uint32_t{1} << bit;
}

std::string LayerName(int layer) { return engine::Physics::LayerToName(layer); }

// Zero is singled out because countr_zero would return 32 for it. Mask 12 (binary 1100) gives 2.
int LmLayer(uint32_t layerMask) { return layerMask == 0 ? -1 : std::countr_zero(layerMask); }

std::string LmName(uint32_t layerMask) {
    const int layer = LmLayer(layerMask);
    return layer < 0 ? std::string() : LayerName(layer);
}

int NameLayer(std::string_view name) { return engine::Physics::NameToLayer(name); }

uint32_t NameLm(std::string_view name) { return LayerLm(NameLayer(name)); }

}  // namespace Lyr
