#pragma once

// The web output of a handling: the report, or the exception's message, as the error page that
// answers the request which failed.

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "exceptions/core/web/web_response.h"
#include "platform/runtime/function_ref.h"

class TOstrelModuleOptions;

/// The raiser type of an exception that came from a web request.
inline constexpr std::uint8_t kWebRequestRaiser = 2;

struct WebErrorRequest {
  std::string_view text;    // the report text or the exception's message
  std::string_view prefix;  // the dialog's message, which the page shows first
  const TOstrelModuleOptions& options;
  std::uint8_t raiser_type;
  DWORD request_thread;  // the thread that met the exception
  /// Runs a routine in the program's main thread and waits for it; the framework shows its
  /// pages only from there.
  FunctionRef<void(FunctionRef<void()>)> run_in_main_thread;
};

/// Answers the request. The outcome's `written` is the step's result; a failure carries the
/// warning to log.
WebOutcome ShowWebError(const WebErrorRequest& request);

/// Whether the handling answers with a page: an exception of a web request, or any exception
/// that reaches the library from a generic door of a web program.
bool IsWebOutput(std::uint8_t raiser_type);
