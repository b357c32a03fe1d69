#pragma once

// The message table of the notification-area icon, and its exceptions.

#include <string>

#include "platform/gui/component.h"
#include "platform/runtime/exception.h"

enum ShellMessage : int {
  kErrorAddingTrayIcon = 119,
  kTrayIconError = 121,
  kShutdownCaption = 127,
  kRestoreCaption = 128,
  kOneTrayIconOnly = 133,
  kImageListNotAssigned = 135,
};

/// The text of a code; empty for a code without a row.
std::string ShellMessageText(int code);

class EZrShellException : public Exception {
 public:
  explicit EZrShellException(int code) : Exception(ShellMessageText(code)), ErrorCode(code) {}

  int ErrorCode;
};

class EZrTrayIconError : public EZrShellException {
 public:
  using EZrShellException::EZrShellException;
};

/// Base of the notification-area icon.
class TZrShellComponent : public TComponent {
 public:
  using TComponent::TComponent;

  /// The component's own version; it cannot be changed.
  static constexpr const char* Version() { return "1.02"; }
};
