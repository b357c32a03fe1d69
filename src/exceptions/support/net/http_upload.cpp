#include <windows.h>

#include <algorithm>
#include <random>

#include "exceptions/support/codec/base64.h"
#include "exceptions/support/net/http_reply.h"
#include "exceptions/support/net/multipart.h"
#include "exceptions/support/net/upload.h"
#include "exceptions/support/net/upload_files.h"
#include "exceptions/support/net/watched_upload.h"
#include "exceptions/support/net/wininet_binding.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text.h"

namespace {

constexpr DWORD kStatusOk = 200;
constexpr DWORD kFirstQueryRoom = 11;
constexpr DWORD kWatchGraceMs = 2000;
constexpr DWORD kCommonFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                               INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_AUTO_REDIRECT |
                               INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTP |
                               INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS | INTERNET_FLAG_NO_UI;

/// The process's own sequence, not seeded from the clock: the boundary is checked against the
/// content, so it need not be unpredictable.
std::uint32_t DrawBoundaryGroup() {
  static std::minstd_rand sequence;
  return sequence();
}

std::vector<FormField> Fields(const HttpUpload& upload) {
  std::vector<FormField> fields;
  const std::size_t count = std::min(upload.field_names.size(), upload.field_values.size());
  for (std::size_t i = 0; i < count; ++i) {
    fields.push_back({upload.field_names[i], upload.field_values[i]});
  }
  return fields;
}

std::vector<FormFile> Files(const HttpUpload& upload) {
  std::vector<FormFile> files;
  for (std::size_t i = 0; i < upload.file_paths.size(); ++i) {
    const std::string& path = upload.file_paths[i];
    if (!IsExistingFile(path)) continue;
    files.push_back({i, NameAsSent(upload.file_paths, upload.file_names, i), ReadFileBytes(path)});
  }
  return files;
}

/// A header value of a request; nullopt, with the last error set, when it cannot be read.
std::optional<std::string> QueryInfoText(const TWinInet& api, HINTERNET request, DWORD info) {
  std::string text(kFirstQueryRoom, '\0');
  DWORD length = text.size();
  while (!api.HttpQueryInfo(request, info, text.data(), &length, nullptr)) {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
    text.resize(length + 1);
  }
  text.resize(length);
  return text;
}

class HttpSender {
 public:
  HttpSender(UploadRun& run, const HttpUpload& upload)
      : run_(run), api_(run.Api()), upload_(upload) {}

  /// Runs the request; with a result other than 0 `error_text` may already say why.
  std::int32_t Send(std::string& error_text) {
    const std::vector<FormField> fields = Fields(upload_);
    const std::vector<FormFile> files = Files(upload_);
    const std::string boundary = MakeBoundary(DrawBoundaryGroup, fields, files);
    const std::string body = BuildMultipartBody(boundary, fields, files);
    const auto total = static_cast<std::int32_t>(body.size());
    Tell(UploadStage::Connecting, total, 0);

    const UniqueInternet connection(
        api_, api_.InternetConnect(run_.Session(), upload_.host.c_str(), upload_.port, nullptr,
                                   nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) return LastError();
    Tell(UploadStage::Connected, total, 0);

    const UniqueInternet request(api_, OpenPostRequest(connection.get()));
    if (!request || !AddHeaders(request.get(), boundary)) return LastError();
    api_.SetTimeouts(request.get(), upload_.timeout_ms);

    INTERNET_BUFFERSA buffers{};
    buffers.dwStructSize = sizeof buffers;
    buffers.dwBufferTotal = body.size();
    if (!api_.HttpSendRequestEx(request.get(), &buffers, nullptr, 0, 0)) return LastError();
    run_.Heard();
    std::int32_t done = 0;
    if (const DWORD error = api_.WriteInPieces(request.get(), body, [&](DWORD piece) {
          done += static_cast<std::int32_t>(piece);
          Tell(UploadStage::Wrote, total, done);
        })) {
      return static_cast<std::int32_t>(error);
    }
    if (!api_.HttpEndRequest(request.get(), nullptr, 0, 0)) return LastError();
    return Status(request.get(), error_text);
  }

 private:
  HINTERNET OpenPostRequest(HINTERNET connection) const {
    const DWORD flags = kCommonFlags | (upload_.secure ? INTERNET_FLAG_SECURE : 0);
    return api_.HttpOpenRequest(connection, "POST", upload_.path.c_str(), nullptr, nullptr, nullptr,
                                flags, 0);
  }

  bool AddHeaders(HINTERNET request, const std::string& boundary) const {
    if (!AddHeader(request, "Content-Type: multipart/form-data; boundary=" + boundary)) {
      return false;
    }
    if (upload_.user.empty() && upload_.password.empty()) return true;
    return AddHeader(request,
                     "Authorization: Basic " + TextToBase64(upload_.user + ":" + upload_.password));
  }

  bool AddHeader(HINTERNET request, const std::string& header) const {
    return api_.HttpAddRequestHeaders(request, header.c_str(), static_cast<DWORD>(-1),
                                      HTTP_ADDREQ_FLAG_ADD);
  }

  std::int32_t Status(HINTERNET request, std::string& error_text) const {
    const std::optional<std::string> status = QueryInfoText(api_, request, HTTP_QUERY_STATUS_CODE);
    if (!status) return LastError();
    const std::optional<int> code = TryStrToInt(*status);
    if (code && !ReplyCameFromServer(request)) return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    if (code == static_cast<int>(kStatusOk)) return 0;
    error_text = QueryInfoText(api_, request, HTTP_QUERY_STATUS_TEXT).value_or("");
    return code ? *code : kUploadStatusNotNumber;
  }

  /// A status counts only when a server sent it: the system makes one up for a reply without a
  /// status line.
  bool ReplyCameFromServer(HINTERNET request) const {
    const std::optional<std::string> raw =
        QueryInfoText(api_, request, HTTP_QUERY_RAW_HEADERS_CRLF);
    return raw && IsServerReply(*raw);
  }

  void Tell(UploadStage stage, std::int32_t total, std::int32_t done) const {
    run_.Tell(stage, total, done);
  }

  static std::int32_t LastError() { return static_cast<std::int32_t>(GetLastError()); }

  UploadRun& run_;
  const TWinInet& api_;
  const HttpUpload& upload_;
};

}  // namespace

std::int32_t HttpUploadFiles(const HttpUpload& upload, const UploadProgress& progress,
                             std::string& error_text) {
  error_text.clear();
  // The system's own time-outs end a silent request first where it keeps them.
  const DWORD silence_ms = upload.timeout_ms + kWatchGraceMs;
  const UploadSteps steps = [upload](UploadRun& run, std::string& text) {
    const std::int32_t result = HttpSender(run, upload).Send(text);
    if (result != 0 && text.empty()) text = run.Api().ErrorText(result);
    return result;
  };
  return RunWatchedUpload(silence_ms, progress, steps, error_text);
}
