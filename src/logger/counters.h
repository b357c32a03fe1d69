#pragma once

// The line counters of the status bar.

#include <array>
#include <optional>

enum class CounterKind {
  Received = 2,
  Shown = 3,
  Filed = 4,
  OwnLine = 5,
  SkippedWhileSuspended = 6,
};

class TCounters {
 public:
  static constexpr int kCount = 7;  // kinds 0 and 1 exist but are never counted

  /// Counts one event; gives the status-bar panel that shows the kind's count, or nothing for a
  /// kind that has no counter.
  std::optional<int> Increment(int kind);

  int Value(CounterKind kind) const { return counts_[static_cast<int>(kind)]; }
  static int PanelOf(CounterKind kind) { return kPanelOf[static_cast<int>(kind)]; }

  /// Clear resets all but the received count.
  void ResetForClear();

 private:
  static constexpr std::array<int, kCount> kPanelOf = {0, 2, 4, 6, 8, 10, 12};

  std::array<int, kCount> counts_{};
};
