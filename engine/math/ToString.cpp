// Text forms of the math types for logs. The number forms never look at
// the locale, so a decimal comma setting cannot change the output.
#include <charconv>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/NumberText.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

void AppendFixed(std::string& out, float value, int decimals) {
    out += FixedText(value, decimals);
}

// The longest int, -2147483648, takes 11 characters, so 16 suffice and the error code needs no
// check. to_chars writes no terminating zero, hence the append by start and end pointer.
void AppendInt(std::string& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// "(a, b, ...)" from floats.
template <int N>
std::string Tuple(const float (&values)[N], int decimals, const char* prefix = "(") {
    // The prefix carries the opening bracket, so a Color starts with "RGBA(" while the closing
    // bracket is shared.
    std::string out = prefix;
    for (int i = 0; i < N; ++i) {
        if (i > 0) out += ", ";
        AppendFixed(out, values[i], decimals);
    }
    out += ')';
    return out;
}

// N is deduced from the braced list at the call: {v.x, v.y} binds as a const int array of 2, so
// callers pass no count.
template <int N>
std::string IntTuple(const int (&values)[N]) {
    std::string out = "(";
    for (int i = 0; i < N; ++i) {
        if (i > 0) out += ", ";
        AppendInt(out, values[i]);
    }
    out += ')';
    return out;
}

}  // namespace

std::string ToString(const Vector2& v) { return Tuple({v.x, v.y}, 2); }
std::string ToString(const Vector3& v) { return Tuple({v.x, v.y, v.z}, 2); }
std::string ToString(const Vector4& v) { return Tuple({v.x, v.y, v.z, v.w}, 2); }
std::string ToString(const Vector2Int& v) { return IntTuple({v.x, v.y}); }
std::string ToString(const Vector3Int& v) { return IntTuple({v.x, v.y, v.z}); }
std::string ToString(const Quaternion& q) { return Tuple({q.x, q.y, q.z, q.w}, 5); }
std::string ToString(const Color& c) { return Tuple({c.r, c.g, c.b, c.a}, 3, "RGBA("); }

// Rect(1, 2, 3, 4) reads (x:1.00, y:2.00, width:3.00, height:4.00): the size is printed, not the
// maximum corner (4, 6).
std::string ToString(const Rect& r) {
    std::string out = "(x:";
    AppendFixed(out, r.x, 2);
    out += ", y:";
    AppendFixed(out, r.y, 2);
    out += ", width:";
    AppendFixed(out, r.width, 2);
    out += ", height:";
    AppendFixed(out, r.height, 2);
    out += ')';
    return out;
}

std::string ToString(const Matrix4x4& m) {
    std::string out;
    for (int row = 0; row < 4; ++row) {
        // The break goes before rows 1 to 3, so the text has four lines and no trailing newline.
        if (row > 0) out += '\n';
        out += Tuple({m(row, 0), m(row, 1), m(row, 2), m(row, 3)}, 5);
    }
    return out;
}

}  // namespace engine
