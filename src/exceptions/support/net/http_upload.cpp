#include <windows.h>

#include <algorithm>
#include <random>

#include "exceptions/support/codec/base64.h"
#include "exceptions/support/net/multipart.h"
#include "exceptions/support/net/upload.h"
#include "exceptions/support/net/upload_files.h"
#include "exceptions/support/net/wininet_binding.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text.h"

namespace {

constexpr DWORD kStatusOk = 200;
constexpr DWORD kFirstQueryRoom = 11;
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
  HttpSender(const TWinInet& api, const HttpUpload& upload, const UploadProgress& progress)
      : api_(api), upload_(upload), progress_(progress) {}

  /// Runs the request; with a result other than 0 `error_text` may already say why.
  std::int32_t Send(std::string& error_text) {
    const std::vector<FormField> fields = Fields(upload_);
    const std::vector<FormFile> files = Files(upload_);
    const std::string boundary = MakeBoundary(DrawBoundaryGroup, fields, files);
    const std::string body = BuildMultipartBody(boundary, fields, files);
    const auto total = static_cast<std::int32_t>(body.size());
    Tell(UploadStage::Connecting, total, 0);

    const UniqueInternet session(api_, api_.OpenSession());
    if (!session) return LastError();
    const UniqueInternet connection(
        api_, api_.InternetConnect(session.get(), upload_.host.c_str(), upload_.port, nullptr,
                                   nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) return LastError();
    Tell(UploadStage::Connected, total, 0);

    const UniqueInternet request(api_, OpenPostRequest(connection.get()));
    if (!request || !AddHeaders(request.get(), boundary)) return LastError();

    INTERNET_BUFFERSA buffers{};
    buffers.dwStructSize = sizeof buffers;
    buffers.dwBufferTotal = body.size();
    if (!api_.HttpSendRequestEx(request.get(), &buffers, nullptr, 0, 0)) return LastError();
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
    if (code == static_cast<int>(kStatusOk)) return 0;
    error_text = QueryInfoText(api_, request, HTTP_QUERY_STATUS_TEXT).value_or("");
    return code ? *code : kUploadStatusNotNumber;
  }

  void Tell(UploadStage stage, std::int32_t total, std::int32_t done) const {
    if (progress_) progress_(stage, total, done);
  }

  static std::int32_t LastError() { return static_cast<std::int32_t>(GetLastError()); }

  const TWinInet& api_;
  const HttpUpload& upload_;
  const UploadProgress& progress_;
};

}  // namespace

std::int32_t HttpUploadFiles(const HttpUpload& upload, const UploadProgress& progress,
                             std::string& error_text) {
  error_text.clear();
  TWinInet api;
  if (!api.Load()) return kUploadNoWinInet;
  const std::int32_t result = HttpSender(api, upload, progress).Send(error_text);
  if (result != 0 && error_text.empty()) error_text = api.ErrorText(result);
  return result;
}
