#pragma once

// Uploads of report files: one multipart/form-data POST over HTTP or HTTPS, or file by file over
// active FTP. Each call binds WinINet for itself and releases it, and closes every handle before
// it returns; two uploads must not run at the same time.
//
// The result is 0 for success; kUploadNoWinInet when wininet.dll or one of its functions is
// missing; for HTTP the status when it is not 200 (kUploadStatusNotNumber when it is no number);
// otherwise the error code of the call that failed. With a result other than 0 `error_text` says
// why: the server's response or status text, or the text that goes with the code.
//
// A server that keeps silent for `timeout_ms` (while connecting, replying or taking data) ends
// the upload with ERROR_INTERNET_TIMEOUT. An HTTP reply counts only when it begins with a real
// status line; anything else is ERROR_HTTP_INVALID_SERVER_RESPONSE.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exceptions/support/net/server_timeout.h"

constexpr std::int32_t kUploadNoWinInet = -1;
constexpr std::int32_t kUploadStatusNotNumber = 2147483647;

enum class UploadStage : std::int32_t { Connecting = 0, Connected = 1, Wrote = 2 };

/// Told before connecting, after connecting, and after each piece written, with the bytes done.
using UploadProgress =
    std::function<void(UploadStage stage, std::int32_t total, std::int32_t done)>;

struct HttpUpload {
  std::string host;
  std::uint16_t port = 0;
  bool secure = false;  // HTTPS; the server's certificate must be trusted
  std::string path;
  std::string user;  // with a password, sent as Basic authorisation
  std::string password;
  std::vector<std::string> field_names;  // as many fields as both lists have entries
  std::vector<std::string> field_values;
  std::vector<std::string> file_paths;  // files that do not exist are left out
  std::vector<std::string> file_names;  // the names that the server is told, by index
  std::uint32_t timeout_ms = kServerTimeoutMs;
};

struct FtpUpload {
  std::string host;
  std::uint16_t port = 0;
  std::string user;
  std::string password;
  std::string folder;  // on the server
  std::vector<std::string> file_paths;
  std::vector<std::string> file_names;  // each file is stored under the name part of its name
  std::uint32_t timeout_ms = kServerTimeoutMs;
};

/// Files that vanish after the upload has begun fail with EInOutError.
std::int32_t HttpUploadFiles(const HttpUpload& upload, const UploadProgress& progress,
                             std::string& error_text);
std::int32_t FtpUploadFiles(const FtpUpload& upload, const UploadProgress& progress,
                            std::string& error_text);
