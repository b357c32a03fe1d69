#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "exceptions/core/delivery/library_warning.h"
#include "exceptions/core/delivery/send_steps.h"
#include "exceptions/core/delivery/upload_address.h"
#include "exceptions/core/util/step_retries.h"
#include "exceptions/support/net/upload.h"
#include "exceptions/support/net/url.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kSecureScheme[] = "https";
constexpr char kPlainScheme[] = "http";
constexpr char kWinInetLibrary[] = "wininet.dll";

struct Protocol {
  TOstrelLogErrorCode code;
  const char* name;
};

/// The upload carries the report once, whatever the mail did with it.
std::vector<std::string> UploadFiles(const SendState& state) {
  std::vector<std::string> files = state.attachments;
  if (!state.report_copy.empty() && !state.report_attached) {
    files.insert(files.begin(), state.report_copy);
  }
  std::erase_if(files, [](const std::string& file) { return !FileExists(file); });
  return files;
}

void ReportUploadResult(const Protocol& protocol, std::int32_t result,
                        const std::string& error_text) {
  std::string detail;
  if (result == kUploadNoWinInet) {
    detail = Format(" - Cannot find the \"%s\" library.", kWinInetLibrary);
  } else if (!error_text.empty()) {
    detail = " (" + error_text + ")";
  }
  LogLibraryWarning(protocol.code,
                    Format("%s error code: %d%s", protocol.name, result, detail.c_str()));
}

/// The files to upload and the names they travel under.
void TakeReportFiles(const SendState& state, std::vector<std::string>& paths,
                     std::vector<std::string>& names) {
  paths = UploadFiles(state);
  for (const std::string& path : paths) names.push_back(TravelName(state, path));
}

/// Runs `send` (which returns 0 or an error code and fills its error text), unless there is no
/// file to send, which fails the step; then closes the progress and warns of a failure.
template <typename Send>
bool RunUpload(SendState& state, const Protocol& protocol, const std::vector<std::string>& paths,
               Send send) {
  std::string error_text;
  std::int32_t result = ERROR_FILE_NOT_FOUND;
  if (paths.empty()) {
    error_text = "The report could not be written.";
  } else {
    result = send(error_text);
  }
  CloseSendProgress(state);
  if (result == 0) return true;
  ReportUploadResult(protocol, result, error_text);
  return false;
}

UploadProgress ProgressOf(SendState& state) {
  return [&state](UploadStage stage, std::int32_t total, std::int32_t done) {
    const ModuleSettings& settings = state.Settings();
    switch (stage) {
      case UploadStage::Connecting:
        SetSendProgress(state, 0);
        ShowSendStatus(state, settings.Text(TextId::SendConnecting));
        break;
      case UploadStage::Connected:
        ShowSendStatus(state, settings.Text(TextId::SendConnected));
        break;
      case UploadStage::Wrote:
        ShowSendStatus(state, settings.Text(TextId::SendSending));
        if (total > 0)
          SetSendProgress(state, static_cast<int>((done * 200LL + total) / (2LL * total)));
        break;
    }
  };
}

/// The address's parts, with the options' port and login in front of the address's own.
struct UploadTarget {
  UrlParts url;
  bool secure = false;
};

std::optional<UploadTarget> TargetOf(const ModuleSettings& settings, const Protocol& protocol) {
  // A warning reaches the debugger and may reach a box: it never shows the login.
  const std::string shown = AddressWithoutLogin(settings.UploadUrl);
  std::optional<UrlParts> url = SplitUrl(settings.UploadUrl);
  if (!url || url->host.empty()) {
    LogLibraryWarning(protocol.code, Format("%s error: the address \"%s\" is not usable.",
                                            protocol.name, shown.c_str()));
    return std::nullopt;
  }
  const std::string scheme = LowerCase(url->scheme);
  const bool https_address = scheme == kSecureScheme;
  if (settings.UploadMode == UploadProtocol::Ftp && (https_address || scheme == kPlainScheme)) {
    LogLibraryWarning(protocol.code,
                      Format("%s error: \"%s\" is no FTP address.", protocol.name, shown.c_str()));
    return std::nullopt;
  }
  if (const std::uint16_t port = static_cast<std::uint16_t>(settings.UploadPort & 0xFFFF)) {
    url->port = port;
  }
  if (!settings.UploadUser.empty() || !settings.UploadPassword.empty()) {
    url->user = settings.UploadUser;
    url->password = settings.UploadPassword;
  }
  // An "https" address never goes in the clear, whatever the mode says.
  return UploadTarget{*url, settings.UploadMode == UploadProtocol::Https || https_address};
}

bool UploadByHttp(SendState& state, const UploadTarget& target) {
  const Protocol protocol = target.secure ? Protocol{TOstrelLogErrorCode::oeWebHTTPSError, "HTTPS"}
                                          : Protocol{TOstrelLogErrorCode::oeWebHTTPError, "HTTP"};
  HttpUpload upload;
  state.Events().CustomFields(upload.field_names, upload.field_values);
  upload.host = target.url.host;
  upload.port = target.url.port;
  upload.secure = target.secure;
  upload.path = target.url.path;
  upload.user = target.url.user;
  upload.password = target.url.password;
  upload.timeout_ms = state.job.server_timeout_ms;
  TakeReportFiles(state, upload.file_paths, upload.file_names);
  return RunUpload(state, protocol, upload.file_paths, [&](std::string& error_text) {
    return HttpUploadFiles(upload, ProgressOf(state), error_text);
  });
}

bool UploadByFtp(SendState& state, const UploadTarget& target) {
  const Protocol protocol{TOstrelLogErrorCode::oeWebFTPError, "FTP"};
  FtpUpload upload;
  upload.host = target.url.host;
  upload.port = target.url.port;
  upload.user = target.url.user;
  upload.password = target.url.password;
  upload.folder = target.url.path;
  upload.timeout_ms = state.job.server_timeout_ms;
  TakeReportFiles(state, upload.file_paths, upload.file_names);
  return RunUpload(state, protocol, upload.file_paths, [&](std::string& error_text) {
    return FtpUploadFiles(upload, ProgressOf(state), error_text);
  });
}

bool AttemptUpload(SendState& state) {
  const ModuleSettings& settings = state.Settings();
  const bool ftp = settings.UploadMode == UploadProtocol::Ftp;
  const Protocol protocol = ftp ? Protocol{TOstrelLogErrorCode::oeWebFTPError, "FTP"}
                            : settings.UploadMode == UploadProtocol::Https
                                ? Protocol{TOstrelLogErrorCode::oeWebHTTPSError, "HTTPS"}
                                : Protocol{TOstrelLogErrorCode::oeWebHTTPError, "HTTP"};
  const std::optional<UploadTarget> target = TargetOf(settings, protocol);
  if (!target) return false;
  OpenSendProgress(state);
  try {
    return ftp ? UploadByFtp(state, *target) : UploadByHttp(state, *target);
  } catch (...) {
    CloseSendProgress(state);
    WarnFromException(protocol.code, protocol.name);
    return false;
  }
}

}  // namespace

bool SendByWeb(SendState& state) {
  SendEvents& events = state.Events();
  bool proceed = true;
  events.ActionNotify(SendAction::kBeforeUpload, proceed);
  if (!proceed) return false;
  const auto ask_retry = [&] {
    bool retry = false;
    events.ErrorNotify(SendAction::kAfterUpload, retry);
    return retry;
  };
  const StepOutcome outcome = RunStepWithRetries([&] { return AttemptUpload(state); }, ask_retry);
  if (outcome == StepOutcome::RetriesSpent) WarnThatRetriesAreSpent();
  proceed = outcome == StepOutcome::Succeeded;
  bool after = proceed;
  events.ActionNotify(SendAction::kAfterUpload, after);
  return proceed;
}
