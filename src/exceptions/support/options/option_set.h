#pragma once

#include <type_traits>

/// A set of option bits, named by the enumeration `Bit`. Bits without a name are kept as they are.
template <typename Bit>
requires std::is_enum_v<Bit>
class OptionSet {
 public:
  using Bits = std::underlying_type_t<Bit>;

  constexpr OptionSet() = default;
  constexpr explicit OptionSet(Bits bits) : bits_(bits) {}

  constexpr bool Has(Bit bit) const { return (bits_ & static_cast<Bits>(bit)) != 0; }
  constexpr OptionSet With(Bit bit, bool on = true) const {
    return OptionSet(
        static_cast<Bits>(on ? bits_ | static_cast<Bits>(bit) : bits_ & ~static_cast<Bits>(bit)));
  }
  constexpr OptionSet Without(Bit bit) const { return With(bit, false); }
  constexpr Bits Value() const { return bits_; }

  friend constexpr bool operator==(OptionSet, OptionSet) = default;

 private:
  Bits bits_ = 0;
};
