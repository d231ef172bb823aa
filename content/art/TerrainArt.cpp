#include "content/art/TerrainArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include "content/art/SceneArt.h"

namespace content::art {

using engine::Color;
using engine::Material;
using engine::Texture2D;

namespace {

constexpr int kSize = 128;

// Hash noise in [0, 1] for integer lattice points.
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow, so large or negative coordinates are fine, and equal
    // inputs give equal results on every run.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly; the largest value, 0xFFFFFF, is 16777215 and
    // gives exactly 1.
    return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}

// Smooth value noise that wraps every `period` lattice cells.
float Noise(float x, float y, int period, int seed) {
    // floor instead of a bare cast keeps the fractions in range below zero: -0.25 falls in cell -1
    // with fraction 0.75.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // The double modulo wraps both ways: with period 8, cell 8 becomes 0 and cell -1 becomes 7, so
    // opposite edges blend towards the same values. `period` must not be 0.
    auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    // Smoothed fractions have zero slope at the lattice points, which hides the creases that
    // straight interpolation would show.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Layered noise over the texture, u and v in [0, 1).
float Fbm(float u, float v, int seed) {
    float sum = 0, amp = 0.5f, total = 0;
    // Periods 8, 16, 32 and 64 get weights 0.5 down to 0.0625. Scaling u and v by the period
    // itself makes each octave span whole cells, so it tiles; dividing by the total, 0.9375,
    // brings the sum back to 0..1.
    for (int octave = 0, period = 8; octave < 4; ++octave, period *= 2) {
        sum += amp * Noise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + octave);
        total += amp;
        amp *= 0.5f;
    }
    return sum / total;
}

Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Alpha comes out as 1 whatever `a` and `b` carry.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Distance from u to the nearest of the lane centres (x = +-1.5 on an 8-wide road).
float LaneDistance(float u) { return std::min(std::abs(u - 0.3125f), std::abs(u - 0.6875f)); }

Color Pixel(int kind, float u, float v) {
    // Seeds lie 17 apart (3, 20, 37...), so the four consecutive seeds Fbm uses never overlap
    // between kinds.
    const float n = Fbm(u, v, kind * 17 + 3);
    switch (kind) {
        case 0: {  // asphalt: dark grain, white edge lines, a dashed centre line
            Color c = Mix(Color(0.16f, 0.17f, 0.19f), Color(0.30f, 0.31f, 0.33f), n);
            if (Hash(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 91) > 0.93f) c = c * 1.25f;
            const bool edge = u < 0.045f || u > 0.955f;
            // The dash pattern repeats twice per texture and paints 0.3 of each 0.5. At 8 units
            // per repeat that is a 2.4-unit dash and a 1.6-unit gap.
            const bool centre = std::abs(u - 0.5f) < 0.018f && std::fmod(v, 0.5f) < 0.3f;
            if (edge || centre) c = Color(0.95f, 0.95f, 0.92f);
            return c;
        }
        case 1: {  // dirt: warm brown, darker ruts along the lanes, pebbles
            Color c = Mix(Color(0.46f, 0.30f, 0.16f), Color(0.66f, 0.47f, 0.27f), n);
            // Falls from 1 at the lane centre to 0 at 0.05 away, which is 0.4 units on the 8-wide
            // road.
            const float rut = std::max(0.0f, 1.0f - LaneDistance(u) / 0.05f);
            c = Mix(c, Color(0.30f, 0.19f, 0.10f), rut * 0.7f);
            // A grid of 64 over 128 texels makes each pebble 2 x 2 texels.
            if (Hash(static_cast<int>(u * 64), static_cast<int>(v * 64), 7) > 0.95f) c = Color(0.55f, 0.52f, 0.48f);
            return c;
        }
        case 2: {  // ice: pale cyan, bright streaks, white cracks
            Color c = Mix(Color(0.60f, 0.84f, 0.94f), Color(0.82f, 0.95f, 1.0f), n);
            // Noise passes through 0.5 along thin winding contours, so a small distance from 0.5
            // marks a line. The lava veins come from the same idea with wider limits.
            const float crack = std::abs(Fbm(u * 0.7f, v * 0.7f, 55) - 0.5f);
            if (crack < 0.012f) c = Color(1, 1, 1);
            const float streak = std::sin((u + v * 0.3f) * 40.0f);
            if (streak > 0.97f) c = Mix(c, Color(1, 1, 1), 0.6f);
            return c;
        }
        case 3: {  // snow: white with blue shadows and packed tracks along the lanes
            Color c = Mix(Color(0.86f, 0.90f, 0.97f), Color(1.0f, 1.0f, 1.0f), n);
            const float track = std::max(0.0f, 1.0f - LaneDistance(u) / 0.06f);
            c = Mix(c, Color(0.74f, 0.80f, 0.92f), track * 0.6f);
            return c;
        }
        case 4: {  // lava: black crust split by glowing orange-yellow veins
            const float vein = std::abs(Fbm(u, v, 77) - 0.5f);
            const Color crust = Mix(Color(0.12f, 0.05f, 0.04f), Color(0.28f, 0.09f, 0.05f), n);
            if (vein < 0.06f) return Mix(Color(1.0f, 0.85f, 0.25f), Color(1.0f, 0.35f, 0.05f), vein / 0.06f);
            // Outer glow, fading into the crust: a distance of 0.085 gives 0.025 / 0.05, an even
            // mix. The test above has already taken everything under 0.06.
            if (vein < 0.11f) return Mix(Color(0.95f, 0.30f, 0.05f), crust, (vein - 0.06f) / 0.05f);
            return crust;
        }
        case 5: {  // water: deep blue with light wave bands across the road and foam
            Color c = Mix(Color(0.06f, 0.30f, 0.62f), Color(0.14f, 0.48f, 0.85f), n);
            // Eight bands per texture length; the inner sine shifts them by up to 0.15 of a band
            // so that they do not run dead straight.
            const float wave = std::sin((v * 8.0f + std::sin(u * 6.283f * 2.0f) * 0.15f) * 6.283f);
            if (wave > 0.85f) c = Mix(c, Color(0.75f, 0.90f, 1.0f), (wave - 0.85f) / 0.15f);
            if (Hash(static_cast<int>(u * 96), static_cast<int>(v * 96), 13) > 0.985f) c = Color(0.9f, 0.97f, 1.0f);
            return c;
        }
        default: {  // stairs: stone with a dark seam every step
            Color c = Mix(Color(0.50f, 0.48f, 0.45f), Color(0.68f, 0.66f, 0.62f), n);
            // Eight steps of 16 texel rows each; the first two rows of a step fall under 0.12 and
            // form the seam.
            if (std::fmod(v * 8.0f, 1.0f) < 0.12f) c = Color(0.25f, 0.24f, 0.23f);
            return c;
        }
    }
}

}  // namespace

std::shared_ptr<Texture2D> TerrainTexture(int kind) {
    static std::array<std::shared_ptr<Texture2D>, kTerrainLooks> cache;
    kind = std::clamp(kind, 0, kTerrainLooks - 1);
    std::shared_ptr<Texture2D>& t = cache[static_cast<size_t>(kind)];
    if (t) return t;
    t = std::make_shared<Texture2D>(kSize, kSize);
    // Made when first drawn: a headless race never pays for the noise.
    t->FillWhenUsed([kind](Texture2D& tex) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                tex.SetPixel(x, y,
                             Pixel(kind, (static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize));
            }
        }
    });
    t->SetFilter(engine::FilterMode::Trilinear);
    t->Apply();
    return t;
}

std::shared_ptr<Material> TerrainMaterial(int kind) {
    static std::array<std::shared_ptr<Material>, kTerrainLooks> cache;
    kind = std::clamp(kind, 0, kTerrainLooks - 1);
    std::shared_ptr<Material>& m = cache[static_cast<size_t>(kind)];
    if (m) return m;
    // Lava lights itself: it reads as glowing at any distance and under fog.
    m = Material::Create(kind == 4 ? "Unlit" : "Lit");
    m->SetMainTexture(TerrainTexture(kind));
    // SnowMaterial() copies this scale, so snow keeps the same texture size with either shader.
    m->SetMainTextureScale({1, 5});
    return m;
}

Color KerbColor(int kind) {
    static const Color kKerbs[kTerrainLooks] = {
        {0.85f, 0.12f, 0.10f},  // asphalt: red kerbs
        {0.36f, 0.23f, 0.12f},  // dirt: dark earth banks
        {0.45f, 0.75f, 0.92f},  // ice: blue ice walls
        {0.97f, 0.98f, 1.00f},  // snow: snow banks
        {0.10f, 0.08f, 0.08f},  // lava: black rock
        {0.85f, 0.93f, 1.00f},  // water: foam edges
        {0.40f, 0.38f, 0.36f},  // stairs: stone
    };
    return kKerbs[std::clamp(kind, 0, kTerrainLooks - 1)];
}

std::shared_ptr<Material> SharedColor(const Color& color, bool lit) {
    static std::map<std::tuple<float, float, float, float, bool>, std::shared_ptr<Material>> cache;
    // A new key inserts an empty pointer, which is filled below through the reference. Colours
    // match only when exactly equal and entries are never removed, so a colour that varies from
    // frame to frame would keep growing the map.
    auto& m = cache[{color.r, color.g, color.b, color.a, lit}];
    if (!m) {
        m = Material::Create(lit ? "Lit" : "Unlit");
        m->SetMainColor(color);
    }
    return m;
}

std::shared_ptr<Material> CheckerMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto t = std::make_shared<Texture2D>(16, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 16; ++x) t->SetPixel(x, y, (x + y) % 2 ? Color::white : Color(0.05f, 0.05f, 0.05f));
        // Point filtering keeps the squares sharp; blending a texture of only 16 x 4 texels would
        // smear them into grey.
        t->SetFilter(engine::FilterMode::Point);
        t->Apply();
        auto mat = Material::Create("Unlit");
        mat->SetMainTexture(t);
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> FacadeMaterial() {
    static std::shared_ptr<Material> m = [] {
        constexpr int w = 32, h = 64;
        auto t = std::make_shared<Texture2D>(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Each 8 x 8 cell has a 4 x 4 window at texels 2..5 with wall around it, giving 4
                // windows across and 8 up.
                const bool window = (x % 8) >= 2 && (x % 8) <= 5 && (y % 8) >= 2 && (y % 8) <= 5;
                // Hashed by cell, not by texel, so a whole window is either lit or dark; about
                // three in ten are lit.
                const float lit = Hash(x / 8, y / 8, 5);
                Color c = Color(0.42f, 0.47f, 0.56f);
                if (window) c = lit > 0.7f ? Color(0.95f, 0.88f, 0.55f) : Color(0.20f, 0.26f, 0.36f);
                t->SetPixel(x, y, c);
            }
        }
        t->Apply();
        auto mat = Material::Create("Lit");
        mat->SetMainTexture(t);
        mat->SetMainTextureScale({1, 4});
        return mat;
    }();
    return m;
}

}  // namespace content::art
