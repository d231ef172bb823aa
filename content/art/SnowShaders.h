#pragma once
// The snow track's shaders. "Tread/SnowBrush" paints a soft round stroke into
// a splat map (a float render target, channel r = how pressed the snow is):
// it reads the previous map as "_MainTex" and takes the material properties
// "_Coordinate" (u, v, 0, 0: the stroke's centre in the map), "_Size" (the
// stroke's diameter in texels of a 1024-texel map, 0..500) and "_Stren"
// (0..1, what one stroke adds at its centre). "Tread/Snow" draws lit white
// snow and, where "_Splat" (sampled at the mesh's own coordinates) is high,
// grey-blue pressed tracks ("_TrackColor" when set).
#include "engine/math/Color.h"
#include "engine/render/Graphics.h"

namespace content {

inline constexpr const char* kSnowBrushShader = "Tread/SnowBrush";
inline constexpr const char* kSnowShader = "Tread/Snow";
// The size unit of "_Size": texels of a map this wide.
inline constexpr float kSnowBrushMapTexels = 1024.0f;
inline const engine::Color kSnowTrackColor{0.50f, 0.58f, 0.70f, 1.0f};

// Registers both shaders and the brush's CPU blit (so Cpu targets paint too).
void RegisterSnowShaders();

// One pixel of the brush, as the CPU blit computes it.
engine::Color SnowBrushPixel(const engine::BlitPixel& p);

}  // namespace content
