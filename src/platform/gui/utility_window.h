#pragma once

#include <windows.h>

#include <functional>

#include "platform/gui/message.h"

/// A hidden top-level window whose messages go to a callback, inside a boundary like every
/// control's: an exception or fault there ends in the application's HandleException. What the
/// callback leaves unhandled (it returns false) goes to the default window procedure.
class TUtilityWindow {
 public:
  using Callback = std::function<bool(TMessage& message)>;

  explicit TUtilityWindow(Callback callback, const char* title = "");
  TUtilityWindow(const TUtilityWindow&) = delete;
  TUtilityWindow& operator=(const TUtilityWindow&) = delete;
  ~TUtilityWindow();

  HWND Handle() const { return handle_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  Callback callback_;
  HWND handle_ = nullptr;
};
