#include <windows.h>

#include <algorithm>
#include <array>

#include "exceptions/support/net/upload.h"
#include "exceptions/support/net/upload_files.h"
#include "exceptions/support/net/watched_upload.h"
#include "exceptions/support/net/wininet_binding.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/files.h"

namespace {

constexpr DWORD kReplyRoom = 3000;
constexpr DWORD kWatchGraceMs = 2000;

std::string RemoteName(const std::string& folder, const std::string& name) {
  std::string remote = folder;
  if (!remote.empty() && !remote.ends_with('/')) remote += '/';
  return remote + ExtractFileName(name);
}

class FtpSender {
 public:
  FtpSender(UploadRun& run, const FtpUpload& upload)
      : run_(run), api_(run.Api()), upload_(upload) {}

  std::int32_t Send() {
    for (const std::string& path : upload_.file_paths) {
      if (IsExistingFile(path)) total_ += static_cast<std::int32_t>(FileSizeOf(path));
    }
    Tell(UploadStage::Connecting);

    api_.SetTimeouts(run_.Session(), upload_.timeout_ms);
    const UniqueInternet connection(
        api_, api_.InternetConnect(run_.Session(), upload_.host.c_str(), upload_.port,
                                   upload_.user.c_str(), upload_.password.c_str(),
                                   INTERNET_SERVICE_FTP, 0, 0));
    if (!connection) return LastError();
    Tell(UploadStage::Connected);

    for (std::size_t i = 0; i < upload_.file_paths.size(); ++i) {
      const std::string& path = upload_.file_paths[i];
      if (!IsExistingFile(path)) continue;
      const std::string name = NameAsSent(upload_.file_paths, upload_.file_names, i);
      if (const std::int32_t result = SendFile(connection.get(), path, name)) return result;
    }
    return 0;
  }

 private:
  std::int32_t SendFile(HINTERNET connection, const std::string& path, const std::string& name) {
    const std::string remote = RemoteName(upload_.folder, name);
    UniqueInternet file(api_, api_.FtpOpenFile(connection, remote.c_str(), GENERIC_WRITE,
                                               FTP_TRANSFER_TYPE_BINARY, 0));
    if (!file) return LastError();
    run_.Heard();
    const std::string content = ReadFileBytes(path);
    if (const DWORD error = api_.WriteInPieces(file.get(), content, [&](DWORD piece) {
          done_ += static_cast<std::int32_t>(piece);
          Tell(UploadStage::Wrote);
        })) {
      return static_cast<std::int32_t>(error);
    }
    if (!file.Close()) return LastError();
    run_.Heard();
    return TransferRefused() ? ERROR_INTERNET_EXTENDED_ERROR : 0;
  }

  /// Whether the server's reply that ends the transfer is a refusal (a code of 4xx or 5xx).
  bool TransferRefused() const {
    std::array<char, kReplyRoom> reply{};
    DWORD error = 0;
    DWORD length = reply.size();
    return api_.InternetGetLastResponseInfo(&error, reply.data(), &length) && length > 0 &&
           (reply[0] == '4' || reply[0] == '5');
  }

  void Tell(UploadStage stage) const { run_.Tell(stage, total_, std::min(done_, total_)); }

  static std::int32_t LastError() { return static_cast<std::int32_t>(GetLastError()); }

  UploadRun& run_;
  const TWinInet& api_;
  const FtpUpload& upload_;
  std::int32_t total_ = 0;
  std::int32_t done_ = 0;
};

}  // namespace

std::int32_t FtpUploadFiles(const FtpUpload& upload, const UploadProgress& progress,
                            std::string& error_text) {
  error_text.clear();
  if (upload.file_paths.empty()) return 0;
  // The system's own time-outs end a silent step first where it keeps them.
  const DWORD silence_ms = upload.timeout_ms + kWatchGraceMs;
  const UploadSteps steps = [upload](UploadRun& run, std::string& text) {
    const std::int32_t result = FtpSender(run, upload).Send();
    if (result != 0) text = run.Api().ErrorText(result);
    return result;
  };
  return RunWatchedUpload(silence_ms, progress, steps, error_text);
}
