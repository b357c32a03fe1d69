#pragma once

#include <windows.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "exceptions/support/net/upload.h"
#include "exceptions/support/net/wininet_binding.h"
#include "platform/runtime/critical_section.h"
#include "platform/runtime/handles.h"

/// What an upload's steps see while they run in their own thread: the bound functions, the
/// session, and a way to tell progress. Heard and Tell restart the server's time.
class UploadRun {
 public:
  const TWinInet& Api() const { return api_; }
  HINTERNET Session() const { return session_; }
  /// The server has answered or taken data.
  void Heard();
  /// Tells the caller's progress, unless the caller has gone on without this upload; counts as
  /// Heard.
  void Tell(UploadStage stage, std::int32_t total, std::int32_t done);

 private:
  friend class UploadWatch;
  friend class UploadThread;

  TWinInet api_;
  HINTERNET session_ = nullptr;
  const UploadProgress* progress_ = nullptr;
  TCriticalSection lock_;
  UniqueHandle changed_{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
  unsigned heard_ = 0;
  bool done_ = false;
  bool abandoned_ = false;
  std::int32_t result_ = 0;
  std::string error_text_;
  std::exception_ptr failure_;
};

/// The steps of one upload: a result code as upload.h describes, and the error text.
using UploadSteps = std::function<std::int32_t(UploadRun& run, std::string& error_text)>;

/// Binds WinINet, opens a session and runs `steps` in a thread of their own, while the caller
/// waits. When nothing is heard of the server for `silence_ms`, the caller closes the session
/// (which ends most waits inside it) and goes on at once with ERROR_INTERNET_TIMEOUT: some waits
/// of the system's library end neither by its own time-outs nor by a close, and must not hold
/// the user. Such a thread ends when its wait does, and tells nobody. An exception of the steps
/// reaches the caller.
std::int32_t RunWatchedUpload(DWORD silence_ms, const UploadProgress& progress,
                              const UploadSteps& steps, std::string& error_text);
