/*
 * Converts between vectors, colours, numbers, truth values, texts and transforms, as free
 * functions that keep no state between calls. Reading a tuple goes through Pieces, which cuts the
 * text at commas, and then ParseInts or ParseFloats, which trim and read the parts one by one.
 * Reading does not report failure: a part that is missing or unreadable becomes 0, and a bad hex
 * colour becomes Col::clear. Writing a vector goes the other way, from NumberText for each part to
 * Tuple, whose form Pieces can take apart again.
 */
#include "util/ExtensionTypeCast.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/NumberText.h"
#include "util/Col.h"
#include "util/M.h"

namespace ExtensionTypeCast {
namespace {

using engine::Mathf;

int Trunc(float f) { return M::TruncateInt(f); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The result is a view into the caller's text, so it is valid only as long as that text is.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A leading "+" is accepted the way a minus sign is; the C form alone refuses it.
std::string_view DropPlus(std::string_view s) {
    // "+5" becomes "5", but "+-5" keeps its plus, since dropping it would let the text read as -5.
    // A lone "+" also stays as it is.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

int ParseInt(std::string_view s) {
    s = DropPlus(Trim(s));
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be consumed: "12abc" and "3.7" give 0, not 12 and 3. Empty text and
    // values outside the range of int give 0 too, so a caller cannot tell a failure from a real
    // zero.
    return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}

float ParseFloat(std::string_view s) {
    s = DropPlus(Trim(s));
    float value = 0;
    // Infinities and NaN count as unreadable, so a parsed part is always finite.
    if (engine::ReadNumber(s, value) != engine::NumberRead::Ok || !std::isfinite(value)) return 0.0f;
    return value;
}

// Drops prefix and a closing ")" when the text has both, then splits at ",".
std::vector<std::string_view> Pieces(std::string_view s, std::string_view prefix) {
    // Both ends must match or nothing is dropped. No trimming happens before this test, so " (1,
    // 2)" with a leading blank keeps its brackets, and ParseInt then refuses both " (1" and "2)".
    if (s.size() >= prefix.size() + 1 && s.starts_with(prefix) && s.ends_with(')'))
        s = s.substr(prefix.size(), s.size() - prefix.size() - 1);
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t comma = s.find(',');
        // With no comma left, the count is npos and substr takes the rest. Empty text therefore
        // gives one empty piece, and "1," gives "1" and an empty one.
        pieces.push_back(s.substr(0, comma));
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return pieces;
}

template <int N>
void ParseFloats(std::string_view s, std::string_view prefix, float (&out)[N]) {
    const auto pieces = Pieces(s, prefix);
    // Fills all N slots whatever the text holds: "(1, 2)" read into three gives 1, 2, 0, and
    // pieces beyond N are ignored.
    for (int i = 0; i < N; ++i) out[i] = i < static_cast<int>(pieces.size()) ? ParseFloat(pieces[i]) : 0.0f;
}

template <int N>
void ParseInts(std::string_view s, int (&out)[N]) {
    const auto pieces = Pieces(s, "(");
    // Parts must be whole numbers: "(1.5, 2)" gives 0 and 2, because ParseInt refuses a fraction
    // where the vector conversions cut it off.
    for (int i = 0; i < N; ++i) out[i] = i < static_cast<int>(pieces.size()) ? ParseInt(pieces[i]) : 0;
}

std::string Tuple(std::initializer_list<std::string> parts) {
    std::string out = "(";
    bool first = true;
    for (const std::string& p : parts) {
        if (!first) out += ", ";
        first = false;
        out += p;
    }
    return out + ")";
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Some run of at least six hex digits, anywhere in the text.
bool HasHexRun(std::string_view s) {
    int run = 0;
    for (char c : s) {
        run = HexDigit(c) >= 0 ? run + 1 : 0;
        // Only a gate for HexCol: "x123456" passes here with its run of six, then fails there on
        // its length of seven.
        if (run >= 6) return true;
    }
    return false;
}

}  // namespace

// Still returns a float Vector2 with whole-number parts, unlike the other V2I overloads, which
// return a Vector2Int.
engine::Vector2 V2I(const engine::Vector2& a) {
    return {static_cast<float>(Trunc(a.x)), static_cast<float>(Trunc(a.y))};
}
engine::Vector3 V3(const engine::Vector2& a) { return {a.x, a.y, 0}; }
engine::Vector3Int V3I(const engine::Vector2& a) { return {Trunc(a.x), Trunc(a.y), 0}; }
engine::Vector4 V4(const engine::Vector2& a) { return {a.x, a.y, 0, 0}; }

engine::Vector2 V2(const engine::Vector2Int& a) { return {static_cast<float>(a.x), static_cast<float>(a.y)}; }
engine::Vector3 V3(const engine::Vector2Int& a) { return {static_cast<float>(a.x), static_cast<float>(a.y), 0}; }
engine::Vector3Int V3I(const engine::Vector2Int& a) { return {a.x, a.y, 0}; }
engine::Vector4 V4(const engine::Vector2Int& a) { return {static_cast<float>(a.x), static_cast<float>(a.y), 0, 0}; }

engine::Vector2 V2(const engine::Vector3& a) { return {a.x, a.y}; }
engine::Vector2Int V2I(const engine::Vector3& a) { return {Trunc(a.x), Trunc(a.y)}; }
engine::Vector3Int V3I(const engine::Vector3& a) { return {Trunc(a.x), Trunc(a.y), Trunc(a.z)}; }
// The added w is 0, so a 4x4 matrix applied to the result would leave out its translation.
engine::Vector4 V4(const engine::Vector3& a) { return {a.x, a.y, a.z, 0}; }

engine::Vector2 V2(const engine::Vector3Int& a) { return {static_cast<float>(a.x), static_cast<float>(a.y)}; }
engine::Vector2Int V2I(const engine::Vector3Int& a) { return {a.x, a.y}; }
engine::Vector3 V3(const engine::Vector3Int& a) { return a.ToVector3(); }
engine::Vector4 V4(const engine::Vector3Int& a) {
    return {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.z), 0};
}

engine::Vector2 V2(const engine::Vector4& a) { return {a.x, a.y}; }
engine::Vector2Int V2I(const engine::Vector4& a) { return {Trunc(a.x), Trunc(a.y)}; }
engine::Vector3 V3(const engine::Vector4& a) { return {a.x, a.y, a.z}; }
engine::Vector3Int V3I(const engine::Vector4& a) { return {Trunc(a.x), Trunc(a.y), Trunc(a.z)}; }
engine::Color Col(const engine::Vector4& a) { return {a.x, a.y, a.z, a.w}; }

engine::Vector4 V4(const engine::Color& a) { return {a.r, a.g, a.b, a.a}; }

std::string HexStr(const engine::Color& a, bool isA, bool isSharp) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = isSharp ? "#" : "";
    const float channels[4] = {a.r, a.g, a.b, a.a};
    for (int i = 0; i < (isA ? 4 : 3); ++i) {
        // 0.25 gives 63.75, rounded to 64, written as "40". The clamp keeps channels outside 0 to
        // 1 from indexing past the digit table: 1.5 ends as "FF".
        const int byte = M::Clamp(M::RoundInt(channels[i] * 255.0f), 0, 255);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

engine::Color HexCol(std::string_view a) {
    if (!HasHexRun(a)) return ::Col::clear;
    std::string_view digits = a.starts_with('#') ? a.substr(1) : a;
    if (digits.size() != 6 && digits.size() != 8) return ::Col::clear;
    // Alpha starts at 255, so six digits give an opaque colour and eight overwrite it.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        // The length is 6 or 8 here, so i + 1 stays inside the text. "#FF8000" gives the bytes
        // 255, 128, 0.
        const int high = HexDigit(digits[i]), low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) return ::Col::clear;
        bytes[i / 2] = high * 16 + low;
    }
    return engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

int I(std::string_view a) { return ParseInt(a); }
// Null is tested before the conversion to string_view, which must not be built from a null
// pointer.
int I(const char* a) { return a ? ParseInt(a) : 0; }
float F(std::string_view a) { return ParseFloat(a); }
float F(const char* a) { return a ? ParseFloat(a) : 0.0f; }

int Sign(bool a) { return a ? 1 : -1; }
int I(bool a) { return a ? 1 : 0; }
float F(bool a) { return a ? 1.0f : 0.0f; }
// Zero counts as positive, so the result is never 0 and can be used as a factor.
int Sign(int a) { return a < 0 ? -1 : 1; }
float F(int a) { return static_cast<float>(a); }
// NaN fails the comparison and gives -1, while negative zero gives 1.
int Sign(float a) { return a >= 0.0f ? 1 : -1; }
int I(float a) { return Trunc(a); }

std::string Str(const engine::Vector2& v) { return Tuple({detail::NumberText(v.x), detail::NumberText(v.y)}); }
std::string Str(const engine::Vector2Int& v) {
    // The casts select the integer overload; a plain int would match the integer and
    // floating-point ones equally well.
    return Tuple({detail::NumberText(static_cast<long long>(v.x)), detail::NumberText(static_cast<long long>(v.y))});
}
std::string Str(const engine::Vector3& v) {
    return Tuple({detail::NumberText(v.x), detail::NumberText(v.y), detail::NumberText(v.z)});
}
std::string Str(const engine::Vector3Int& v) {
    return Tuple({detail::NumberText(static_cast<long long>(v.x)), detail::NumberText(static_cast<long long>(v.y)),
                  detail::NumberText(static_cast<long long>(v.z))});
}
std::string Str(const engine::Vector4& v) {
    return Tuple({detail::NumberText(v.x), detail::NumberText(v.y), detail::NumberText(v.z), detail::NumberText(v.w)});
}
std::string Str(const engine::Color& c) { return engine::ToString(c); }

engine::Vector2 V2(std::string_view s) {
    float v[2];
    ParseFloats(s, "(", v);
    return {v[0], v[1]};
}
engine::Vector2Int V2I(std::string_view s) {
    int v[2];
    ParseInts(s, v);
    return {v[0], v[1]};
}
engine::Vector3 V3(std::string_view s) {
    float v[3];
    ParseFloats(s, "(", v);
    return {v[0], v[1], v[2]};
}
engine::Vector3Int V3I(std::string_view s) {
    int v[3];
    ParseInts(s, v);
    return {v[0], v[1], v[2]};
}
engine::Vector4 V4(std::string_view s) {
    float v[4];
    ParseFloats(s, "(", v);
    return {v[0], v[1], v[2], v[3]};
}
engine::Color Col(std::string_view s) {
    float v[4];
    // The "RGBA(" wrapper is optional, so "1, 0, 0, 1" reads too. With three parts alpha becomes
    // 0, whereas HexCol defaults to opaque.
    ParseFloats(s, "RGBA(", v);
    return {v[0], v[1], v[2], v[3]};
}

std::shared_ptr<::Tf> Tf(const engine::Transform& a, engine::Space spc) {
    // Any space other than Self gives the world values. The type is written ::Tf because this
    // function hides the name inside the namespace.
    if (spc == engine::Space::Self)
        return std::make_shared<::Tf>(a.LocalPosition(), a.LocalRotation(), a.LocalScale());
    return std::make_shared<::Tf>(a.Position(), a.Rotation(), a.LossyScale());
}

namespace detail {

std::string NumberText(long long value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room. It writes no terminating null, hence the string built from two pointers.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string NumberText(unsigned long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string NumberText(double value) { return engine::ShortestText(value); }

std::string NumberText(float value) { return engine::ShortestText(value); }

std::string ObjectText(const engine::Object* object) { return object ? object->Name() : "null"; }

}  // namespace detail

}  // namespace ExtensionTypeCast
