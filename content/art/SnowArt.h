#pragma once
// The snow surface that takes the cars' tracks: a layer "Snow" that only ray
// casts meet (no body or wheel touches it), one shared snow material that
// every snow tile draws with and that reads the tracks' splat map as
// "_Splat", and the surface itself, a flat mesh with texture coordinates.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace content::art {

inline constexpr int kSnowLayer = 8;
// Names layer 8 "Snow" in the running engine and keeps it out of every
// collision; returns the layer.
int SnowLayer();
// "Tread/Snow" over the snow texture when that shader is there, else the
// plain snow road material.
std::shared_ptr<engine::Material> SnowMaterial();
// A width x length surface under `parent`, its centre at local `centre`,
// texture coordinates 0..1 across and along it.
engine::GameObject& BuildSnowSurface(engine::Transform& parent, const engine::Vector3& centre, float width,
                                     float length);

}  // namespace content::art
