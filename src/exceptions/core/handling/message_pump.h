#pragma once

/// Keeps the waiting thread's windows painted while a handling runs: dispatches up to 11 pending
/// messages, and drops mouse clicks and keys with a beep, so that the user cannot act on the
/// program meanwhile.
class WaitingPump {
 public:
  WaitingPump() = default;
  WaitingPump(const WaitingPump&) = delete;
  WaitingPump& operator=(const WaitingPump&) = delete;
  /// A WM_QUIT that the pump took is posted again, so that the program's loop still ends.
  ~WaitingPump();

  /// One pass. An exception while dispatching ends the pumping for good.
  void Pump();
  bool Pumping() const { return pumping_; }

 private:
  bool pumping_ = true;
  bool quit_taken_ = false;
  int quit_code_ = 0;
};
