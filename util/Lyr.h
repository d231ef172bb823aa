#pragma once
// Conversions between physics layer indices (0..31), masks and names.
#include <cstdint>
#include <string>
#include <string_view>

namespace Lyr {

// 1 << (layer mod 32); a negative layer counts from the top (-1 is 31).
uint32_t LayerLm(int layer);
std::string LayerName(int layer);
// The index of the mask's lowest set bit; -1 for a mask with no bit.
int LmLayer(uint32_t layerMask);
std::string LmName(uint32_t layerMask);
// -1 when no layer has the name.
int NameLayer(std::string_view name);
// 1 << (NameLayer(name) mod 32): a name without a layer gives bit 31 only.
uint32_t NameLm(std::string_view name);

}  // namespace Lyr
