#pragma once

#include <string_view>

#include "platform/runtime/exception.h"

/// A hook could not be set.
class OHookError : public Exception {
 public:
  using Exception::Exception;
};

class EProcNull : public OHookError {
 public:
  explicit EProcNull(std::string_view name);
};

class OHookingError : public OHookError {
 public:
  /// `reason`, a sentence, follows the message when given.
  explicit OHookingError(std::string_view name, std::string_view reason = {});
};

/// On Windows 9x, code above 2 GB is shared by every process and must not be changed.
class ESharedArea : public OHookError {
 public:
  explicit ESharedArea(std::string_view module_file);
};
