#include "exceptions/core/handling/message_pump.h"

#include <windows.h>

#include "exceptions/core/util/thread_state.h"
#include "platform/runtime/fault_frame.h"

namespace {

constexpr int kMessagesPerPass = 11;

bool IsUserInput(UINT message) {
  const bool client_mouse = message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK;
  const bool frame_mouse = message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK;
  const bool keys = (message >= WM_KEYDOWN && message <= WM_CHAR) ||
                    (message >= WM_SYSKEYDOWN && message <= WM_SYSCHAR);
  return client_mouse || frame_mouse || keys;
}

}  // namespace

WaitingPump::~WaitingPump() {
  if (quit_taken_) PostQuitMessage(quit_code_);
}

void WaitingPump::Pump() {
  if (!pumping_) return;
  MSG message;
  for (int count = 0; count < kMessagesPerPass; ++count) {
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return;
    if (message.message == WM_QUIT) {
      quit_taken_ = true;
      quit_code_ = static_cast<int>(message.wParam);
    } else if (IsUserInput(message.message)) {
      MessageBeep(0);
    } else {
      LibraryThreadState& state = CurrentThreadState();
      state.serving_messages = true;
      try {
        TranslateFaults([&] {
          TranslateMessage(&message);
          DispatchMessageA(&message);
        });
      } catch (...) {
        state.serving_messages = false;
        pumping_ = false;
        return;
      }
      state.serving_messages = false;
    }
  }
}
