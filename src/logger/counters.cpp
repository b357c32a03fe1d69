#include "logger/counters.h"

std::optional<int> TCounters::Increment(int kind) {
  if (kind <= 0 || kind >= kCount) return std::nullopt;
  ++counts_[kind];
  return kPanelOf[kind];
}

void TCounters::ResetForClear() {
  for (int kind = static_cast<int>(CounterKind::Shown); kind < kCount; ++kind) counts_[kind] = 0;
}
