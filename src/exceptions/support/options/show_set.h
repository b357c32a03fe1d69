#pragma once

#include <array>
#include <cstdint>

/// Which of the 40 rows of a report's general section are produced. Bit k is bit k mod 8 of byte
/// k div 8; the rows name their bits where they are built.
class ShowSet {
 public:
  static constexpr int kBitCount = 40;
  using Bytes = std::array<std::uint8_t, kBitCount / 8>;

  /// All rows shown.
  static constexpr ShowSet All() {
    ShowSet all;
    all.bytes_.fill(0xFF);
    return all;
  }

  constexpr ShowSet() = default;
  constexpr explicit ShowSet(const Bytes& bytes) : bytes_(bytes) {}

  constexpr bool Has(int bit) const {
    return bit >= 0 && bit < kBitCount && (bytes_[bit / 8] >> (bit % 8) & 1) != 0;
  }
  constexpr ShowSet With(int bit, bool on = true) const {
    ShowSet result = *this;
    if (bit < 0 || bit >= kBitCount) return result;
    const auto mask = static_cast<std::uint8_t>(1 << (bit % 8));
    result.bytes_[bit / 8] =
        static_cast<std::uint8_t>(on ? bytes_[bit / 8] | mask : bytes_[bit / 8] & ~mask);
    return result;
  }
  constexpr const Bytes& Value() const { return bytes_; }

  /// The set of an options layout older than 500, which had other rows: its bits are moved to
  /// the rows that they stand for now, and rows that no longer exist are dropped.
  ShowSet FromOldLayout() const;

  friend constexpr bool operator==(const ShowSet&, const ShowSet&) = default;

 private:
  Bytes bytes_{};
};
