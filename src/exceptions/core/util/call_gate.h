#pragma once

#include <windows.h>

#include <atomic>

/// Lets hooks run only while the state that they use exists. Each call that passes holds the gate
/// until its Leave; Close waits for those, so that the state may be freed afterwards.
class CallGate {
 public:
  void Open() { open_ = true; }

  /// Shuts out new calls and waits until the last call inside has left.
  void Close() {
    open_ = false;
    while (inside_ != 0) Sleep(0);
  }

  bool Enter() {
    ++inside_;
    if (open_) return true;
    --inside_;
    return false;
  }
  void Leave() { --inside_; }

 private:
  std::atomic<bool> open_ = false;
  std::atomic<int> inside_ = 0;
};

/// One call through a gate, left on every way out.
class GatePass {
 public:
  explicit GatePass(CallGate& gate) : gate_(gate), passed_(gate.Enter()) {}
  GatePass(const GatePass&) = delete;
  GatePass& operator=(const GatePass&) = delete;
  ~GatePass() {
    if (passed_) gate_.Leave();
  }

  explicit operator bool() const { return passed_; }

 private:
  CallGate& gate_;
  bool passed_;
};
