#pragma once

// Answers the message boxes of the program under test as a user would, from a thread of its own.

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct AnsweredBox {
  std::string text;
  bool topmost;
};

/// While it lives, every box with the caption is answered with the button and remembered.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::string caption, int button = IDOK)
      : caption_(std::move(caption)), button_(button), thread_([this] { Watch(); }) {}
  ~BoxAnswerer() {
    stop_ = true;
    thread_.join();
  }

  std::vector<AnsweredBox> Boxes() {
    const std::scoped_lock lock(mutex_);
    return boxes_;
  }

 private:
  static constexpr int kTextId = 0xFFFF;
  static constexpr int kTopmostTries = 100;

  void Watch() {
    while (!stop_) {
      if (const HWND box = FindWindowA("#32770", caption_.c_str()); box && IsWindowVisible(box)) {
        Answer(box);
      }
      Sleep(10);
    }
  }

  void Answer(HWND box) {
    char text[1024] = {};
    GetDlgItemTextA(box, kTextId, text, sizeof text);
    // The box may be raised above other windows only after it has become visible.
    bool topmost = false;
    for (int tries = 0; tries < kTopmostTries && !topmost; ++tries, Sleep(10)) {
      topmost = (GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }
    {
      const std::scoped_lock lock(mutex_);
      boxes_.push_back({text, topmost});
    }
    PostMessageA(box, WM_COMMAND, button_, 0);
    while (IsWindow(box)) Sleep(10);
  }

  std::string caption_;
  int button_;
  std::mutex mutex_;
  std::vector<AnsweredBox> boxes_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};
