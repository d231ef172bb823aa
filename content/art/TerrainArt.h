#pragma once
// Procedural looks of the terrain kinds: one texture and material per kind,
// made once and shared by every tile, plus the few shared materials of the
// track pieces. Colours and patterns are chosen to tell the kinds apart
// from far away on a phone: asphalt dark with white lane marks, dirt brown
// with ruts, ice pale cyan with cracks, snow white, lava glowing orange,
// water blue with wave bands. Noise is hashed, so the game's random
// source is never drawn.
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace content::art {

// Index 6 is the stairs.
inline constexpr int kTerrainLooks = 7;

// The road texture of a kind (0..6), 128x128, repeating.
std::shared_ptr<engine::Texture2D> TerrainTexture(int kind);
// The road material of a kind: the texture repeated once every 8 units of length.
std::shared_ptr<engine::Material> TerrainMaterial(int kind);
// The kerb colour beside a kind's road.
engine::Color KerbColor(int kind);
// A plain shared material of a colour ("Lit" or "Unlit"), one per colour and shader.
std::shared_ptr<engine::Material> SharedColor(const engine::Color& color, bool lit = true);
// Checkered finish-line texture material.
std::shared_ptr<engine::Material> CheckerMaterial();
// Windowed facade for the background boxes.
std::shared_ptr<engine::Material> FacadeMaterial();

}  // namespace content::art
