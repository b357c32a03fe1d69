#pragma once

// The message table of the version-information component, and its exceptions.

#include <string>

#include "platform/gui/component.h"
#include "platform/runtime/exception.h"

enum ComponentMessage : int {
  kErrorOpeningFile = 73,
  kNoVersionInfo = 100,
  kCannotReadVersionInfo = 101,
  kVersionKeyNotFound = 134,
};

/// The text of a code; empty for a code without a row.
std::string ComponentMessageText(int code);

/// An error whose message is the text of its code.
class EZrException : public Exception {
 public:
  explicit EZrException(int code) : Exception(ComponentMessageText(code)), ErrorCode(code) {}

  int ErrorCode;
};

class EZrVersionInfoError : public EZrException {
 public:
  using EZrException::EZrException;
};

/// Base of the version-information component.
class TZrComponent : public TComponent {
 public:
  using TComponent::TComponent;

  /// The component's own version; it cannot be changed.
  static constexpr const char* Version() { return "4.02"; }
};
