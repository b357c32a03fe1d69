#pragma once

#include <windows.h>

#include <wininet.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/handles.h"

/// The Internet functions of wininet.dll, bound at run time for one upload and released after it.
class TWinInet {
 public:
  /// False, and nothing bound, when the library or any of the sixteen functions is missing.
  bool Load();

  /// The server's last response text when there is one, else the table's text for `code`.
  std::string ErrorText(DWORD code) const;

  /// A session of the library's own agent with the system's proxy settings; null, with the last
  /// error set, when it cannot be opened.
  HINTERNET OpenSession() const;

  /// Sets the connect, send and receive time-outs of a handle (and those of FTP's data
  /// connections). Requests take their own; a session passes them on to what it opens.
  void SetTimeouts(HINTERNET handle, DWORD timeout_ms) const;

  /// Writes `bytes` to a request or file handle in pieces of 1024 bytes, telling `wrote` the size
  /// of each piece once it is out. 0, or the error of the write that failed; a piece that goes out
  /// short is ERROR_INTERNET_CONNECTION_ABORTED.
  DWORD WriteInPieces(HINTERNET handle, std::string_view bytes,
                      const std::function<void(DWORD piece)>& wrote) const;

  decltype(&InternetOpenA) InternetOpen = nullptr;
  decltype(&InternetConnectA) InternetConnect = nullptr;
  decltype(&HttpOpenRequestA) HttpOpenRequest = nullptr;
  decltype(&HttpAddRequestHeadersA) HttpAddRequestHeaders = nullptr;
  decltype(&HttpSendRequestA) HttpSendRequest = nullptr;
  decltype(&HttpSendRequestExA) HttpSendRequestEx = nullptr;
  decltype(&InternetWriteFile) InternetWriteFile = nullptr;
  decltype(&HttpEndRequestA) HttpEndRequest = nullptr;
  decltype(&HttpQueryInfoA) HttpQueryInfo = nullptr;
  decltype(&InternetCloseHandle) InternetCloseHandle = nullptr;
  decltype(&InternetSetOptionA) InternetSetOption = nullptr;
  decltype(&FtpOpenFileA) FtpOpenFile = nullptr;
  decltype(&InternetGetLastResponseInfoA) InternetGetLastResponseInfo = nullptr;
  decltype(&InternetOpenUrlA) InternetOpenUrl = nullptr;
  decltype(&InternetReadFile) InternetReadFile = nullptr;
  decltype(&InternetGetConnectedState) InternetGetConnectedState = nullptr;

 private:
  UniqueLibrary library_;
};

/// Owns a handle of the Internet functions.
class UniqueInternet {
 public:
  UniqueInternet(const TWinInet& api, HINTERNET handle) : api_(api), handle_(handle) {}
  UniqueInternet(const UniqueInternet&) = delete;
  UniqueInternet& operator=(const UniqueInternet&) = delete;
  ~UniqueInternet() {
    if (handle_) api_.InternetCloseHandle(handle_);
  }

  explicit operator bool() const { return handle_ != nullptr; }
  HINTERNET get() const { return handle_; }
  /// Closes the handle now; false, with the last error set, when that fails.
  bool Close() { return api_.InternetCloseHandle(std::exchange(handle_, nullptr)); }

 private:
  const TWinInet& api_;
  HINTERNET handle_;
};
