#pragma once
// Procedural art shared by the scenes: terrain colours, car bodies made of
// boxes and cylinders, a track of coloured tiles, sky and light, and small
// UI builders. Scenes only arrange these.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Text.h"

namespace content::art {

// Terrain colours of the six tile kinds, in kind order (asphalt, dirt, ice,
// snow, lava, water).
extern const engine::Color kTileColors[6];
inline constexpr float kTileLength = 40.0f;
inline const engine::Color kSky{0.62f, 0.78f, 0.92f};

// A primitive child of `parent` at a local placement.
engine::GameObject& Part(engine::PrimitiveType type, const char* name, engine::Transform& parent,
                         const engine::Vector3& pos, const engine::Vector3& scale, const engine::Color& color,
                         const engine::Vector3& euler = engine::Vector3::zero);

// Body, cabin, windshield and four wheels ("Wheel FL" ...) under `car`.
void AddCarBody(engine::GameObject& car, const engine::Color& body);

// `count` tiles of the given kinds (cycled) along +z from z = startZ, the
// grass around them and the lane marks.
void BuildTrack(const int* kinds, int count, float startZ);

// Grass under and around the whole track (visual only).
void BuildGround();

// Ambient light, fog and a sun.
void BuildSkyAndSun();

// A camera tagged "MainCamera" at a fixed place, looking at `target`.
engine::GameObject& BuildCamera(const engine::Vector3& position, const engine::Vector3& target);

// A root canvas scaled from 1080x1920.
engine::GameObject& BuildCanvas(const char* name);
// A UI element anchored at `anchor` of its parent, centred on `pos`.
engine::GameObject& UiObject(const char* name, engine::Transform& parent, const engine::Vector2& anchor,
                             const engine::Vector2& pos, const engine::Vector2& size);
// A centred, non-clickable text element.
engine::Text& Label(const char* name, engine::Transform& parent, const engine::Vector2& anchor,
                    const engine::Vector2& pos, const engine::Vector2& size, const std::string& text, int fontSize,
                    const engine::Color& color);

}  // namespace content::art
