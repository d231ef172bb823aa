#pragma once
// Axis-aligned 2D rectangle: position (x, y) is the minimum corner, then width
// and height. Used for UI layout and screen areas.
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // Rectangle spanning [xmin, xmax] x [ymin, ymax].
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 position() const { return {x, y}; }

    // Inside with the minimum edges included and the maximum edges excluded,
    // so rectangles that tile a grid never both contain a point.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // The interiors intersect (touching edges do not overlap).
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
};

// Exact equality of all four fields.
constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

// "(x:.., y:.., width:.., height:..)" with 2 decimals.
std::string ToString(const Rect& r);

}  // namespace engine
