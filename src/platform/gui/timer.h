#pragma once

#include <windows.h>

#include <functional>

#include "platform/gui/component.h"

/// Runs OnTimer every Interval milliseconds while it is enabled and the thread that made it
/// handles messages. OnTimer runs inside a boundary: an exception in it ends in the application's
/// HandleException, and the timer goes on.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  UINT Interval() const { return interval_; }
  /// An interval of 0 stops the timer until another one is set.
  void SetInterval(UINT interval);

  std::function<void(TObject* sender)> OnTimer;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
  void Update();

  bool enabled_ = true;
  UINT interval_ = 1000;
  UINT_PTR id_ = 0;
};
