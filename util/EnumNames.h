#pragma once
// The name table of an enumeration, for listing its values and names
// (A::EnumArr, A::EnumStrArr). C++ cannot list an enum's members by itself,
// so each enum that wants listing specialises this trait once, next to the
// enum, with its names in declaration order:
//
//   enum class Gear { Low, High };
//   template <> struct EnumNames<Gear> {
//       static constexpr std::array names{"Low", "High"};
//   };
//
// The values are then taken as 0, 1, 2, ... in that order. An enum with other
// values also lists them, in the same order as the names:
//
//       static constexpr std::array values{Gear::Low, Gear::High};
template <class E>
struct EnumNames;
