#pragma once
// A field note for an editor's inspector: show (or leave read-only) a field
// only when another field has a given value. The game never reads it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "util/EnumNames.h"

enum class ComparisonType : int32_t {
    Equals = 0,
    NotEqual = 1,
    GreaterThan = 2,
    SmallerThan = 3,
    SmallerOrEqual = 4,
    GreaterOrEqual = 5,
    Or = 6,
};
template <>
struct EnumNames<ComparisonType> {
    static constexpr std::array names{"Equals",      "NotEqual",       "GreaterThan", "SmallerThan",
                                      "SmallerOrEqual", "GreaterOrEqual", "Or"};
};

enum class DisablingType : int32_t { ReadOnly = 0, DontDraw = 1 };
template <>
struct EnumNames<DisablingType> {
    static constexpr std::array names{"ReadOnly", "DontDraw"};
};

struct DrawIfAttribute {
    std::string name;   // the field to compare
    std::string type;   // that field's type, by name
    std::string value;  // the value to compare with, as text
    ComparisonType comparisonType = ComparisonType::Equals;
    DisablingType disablingType = DisablingType::DontDraw;
    std::vector<std::string> values;

    DrawIfAttribute(std::string name, std::string type, std::string value, ComparisonType comparisonType,
                    DisablingType disablingType)
        : name(std::move(name)), type(std::move(type)), value(std::move(value)), comparisonType(comparisonType),
          disablingType(disablingType) {}
    // Shown when the field has any of the values.
    DrawIfAttribute(std::string name, std::string type, std::vector<std::string> values)
        : name(std::move(name)), type(std::move(type)), comparisonType(ComparisonType::Or),
          disablingType(DisablingType::DontDraw), values(std::move(values)) {}
};
