#pragma once
// Material helpers: find a renderer's material by name prefix, and switch a
// material between the four rendering modes of the standard shader.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/render/Material.h"
#include "util/EnumNames.h"

namespace engine {
class GameObject;
}

enum class RenderingMode : int32_t { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

template <>
struct EnumNames<RenderingMode> {
    static constexpr std::array names{"Opaque", "Cutout", "Fade", "Transparent"};
};

namespace Mat {

// The first of go's own material instances whose name starts with `name`;
// null when there is none (or go has no renderer).
std::shared_ptr<engine::Material> FindName(engine::GameObject& go, std::string_view name);
// Blend factors, depth writes, keywords and queue of the mode; any other
// value changes nothing.
void RenMode(engine::Material& mat, RenderingMode rm);

}  // namespace Mat
