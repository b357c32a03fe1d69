#pragma once

// Failures of single outputs of the library (showing, logging, sending): kept as the last
// warning, told to the debugger, and shown in a box while the sending-progress dialog is open.

#include <cstdint>
#include <string>
#include <string_view>

enum class TOstrelLogErrorCode : std::uint8_t {
  oeNone = 0,
  oeShowError = 1,
  oeLogError = 2,
  oeEmailMAPIError = 3,
  oeEmailShellError = 4,
  oeEmailSMTPError = 5,
  oeWebHTTPError = 6,
  oeWebHTTPSError = 7,
  oeWebFTPError = 8,
};

struct LibraryWarning {
  TOstrelLogErrorCode code = TOstrelLogErrorCode::oeNone;
  std::string message;
};

const char* ErrorCodeName(TOstrelLogErrorCode code);

void LogLibraryWarning(TOstrelLogErrorCode code, std::string_view message);
/// For the exception being caught: "[where] message" of an Exception, else "General 'where'
/// error.". Call inside a catch block.
void WarnFromException(TOstrelLogErrorCode code, std::string_view where);
void ClearLastWarning();
/// Adds to the last warning that the handlers' retries of its step are spent, and tells it again.
void WarnThatRetriesAreSpent();
LibraryWarning LastWarning();

/// Whether a sending-progress dialog is open somewhere in the process; sending failures then
/// also show in a box. Each open is matched by one close.
void NoteSendDialogOpened();
void NoteSendDialogClosed();
