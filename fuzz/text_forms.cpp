// Vector and colour text as read from the store and the settings panel.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "util/ExtensionTypeCast.h"

namespace etc = ExtensionTypeCast;

namespace {

bool Finite(float f) { return std::isfinite(f); }

// Prints a value that was itself parsed from the input, parses that text and asks for the same
// value. The raw input need not be well formed for this to hold.
template <class V>
void ReadsBack(const V& v, bool finite) {
    // The text form promises to read back exactly.
    if (!finite) return;
    std::string text = etc::Str(v);
    V again{};
    // Each branch is compiled only for its own type, as the parsers differ in what they return. A
    // new vector type needs a branch here, or `again` stays at its initial value.
    if constexpr (std::is_same_v<V, engine::Vector2>) again = etc::V2(text);
    if constexpr (std::is_same_v<V, engine::Vector2Int>) again = etc::V2I(text);
    if constexpr (std::is_same_v<V, engine::Vector3>) again = etc::V3(text);
    if constexpr (std::is_same_v<V, engine::Vector3Int>) again = etc::V3I(text);
    if constexpr (std::is_same_v<V, engine::Vector4>) again = etc::V4(text);
    FUZZ_CHECK(again == v, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Vector2 v2 = etc::V2(text);
    ReadsBack(v2, Finite(v2.x) && Finite(v2.y));
    // Integer components have no NaN or infinity, so the round trip is always checked.
    ReadsBack(etc::V2I(text), true);
    engine::Vector3 v3 = etc::V3(text);
    ReadsBack(v3, Finite(v3.x) && Finite(v3.y) && Finite(v3.z));
    ReadsBack(etc::V3I(text), true);
    engine::Vector4 v4 = etc::V4(text);
    ReadsBack(v4, Finite(v4.x) && Finite(v4.y) && Finite(v4.z) && Finite(v4.w));
    // Colours are only parsed and printed; their round trip is not compared.
    engine::Color c = etc::Col(text);
    (void)etc::Str(c);
    engine::Color hex = etc::HexCol(text);
    (void)etc::HexStr(hex, true, true);
    // A single float must come out finite for any text, while vector components may be non-finite
    // and then merely skip the round trip.
    FUZZ_CHECK(std::isfinite(etc::F(std::string_view(text))), text);
    (void)etc::I(std::string_view(text));
    return 0;
}
