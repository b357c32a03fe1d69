#pragma once

#include <cstdint>

#include "exceptions/core/report/call_stack_entry.h"
#include "exceptions/support/options/option_bits.h"

/// A set of entry kinds 0 to 7, one bit per kind.
class StackKindSet {
 public:
  constexpr StackKindSet() = default;
  constexpr explicit StackKindSet(std::uint8_t bits) : bits_(bits) {}

  constexpr bool Has(unsigned kind) const {
    return kind <= EntryKind::kLast && (bits_ >> kind & 1);
  }
  constexpr std::uint8_t Value() const { return bits_; }

 private:
  std::uint8_t bits_ = 0;
};

/// Kinds 0 to 4: every scan of a handling keeps them all, and the report chooses what it shows.
inline constexpr StackKindSet kAllStackKinds{0x1F};

/// The kinds that a report shows: the debug information's always, exported names as the options
/// say.
constexpr StackKindSet CallStackKinds(StackOptionSet options) {
  std::uint8_t bits = 1 << EntryKind::kDebugInfo;
  if (options.Has(StackOption::ShowKind2Entries)) bits |= 1 << EntryKind::kExportedProcedure;
  if (options.Has(StackOption::ShowKind3Entries)) bits |= 1 << EntryKind::kExportedUnit;
  return StackKindSet(bits);
}
