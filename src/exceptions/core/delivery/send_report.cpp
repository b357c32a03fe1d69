#include "exceptions/core/delivery/send_report.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "exceptions/core/delivery/attachment_names.h"
#include "exceptions/core/delivery/failure_copies.h"
#include "exceptions/core/delivery/library_warning.h"
#include "exceptions/core/delivery/send_steps.h"
#include "exceptions/core/util/clipboard_text.h"
#include "exceptions/core/util/system_tests.h"
#include "exceptions/support/codec/tgz_writer.h"
#include "exceptions/support/common/file_probes.h"
#include "exceptions/support/reportlog/log_file.h"
#include "platform/runtime/critical_section.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/files.h"
#include "platform/runtime/handles.h"

namespace {

constexpr char kReportEnd[] = "\r\n\r\n\r\n";
constexpr char kDefaultReportCopyName[] = "Report.olf";
constexpr char kLastHtmlPageName[] = "LastHTMLPage.html";
constexpr char kXmlExtension[] = ".xml";
constexpr UINT kResultBoxFlags = MB_TASKMODAL | MB_TOPMOST | MB_SERVICE_NOTIFICATION;

TCriticalSection& SendLock() {
  static TCriticalSection lock;
  return lock;
}

std::string ReportCopyName(const SendJob& job) {
  const std::string name = ExtractFileName(job.log_file_name);
  return name.empty() ? kDefaultReportCopyName : name;
}

/// Writes a file of the send; a failure leaves it out.
bool TryWrite(const std::string& path, std::string_view bytes) {
  try {
    WriteFileBytes(path, bytes);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void WriteReportCopy(SendState& state) {
  std::string text = state.job.text_to_send;
  if (!text.ends_with(kReportEnd)) text += kReportEnd;
  const std::string path = state.folder.File(ReportCopyName(state.job));
  if (TryWrite(path, text)) state.report_copy = path;
}

std::string SaveLastHtmlPage(SendState& state) {
  const SendJob& job = state.job;
  if (!state.Settings().SendOptions.Has(SendOption::AttachLastHtmlPage) ||
      job.last_html_page.empty()) {
    return {};
  }
  // A CGI program's next process shows the page again, so it stays where that one looks.
  const std::string path =
      job.cgi_program ? TempFolder() + kLastHtmlPageName : state.folder.File(kLastHtmlPageName);
  return TryWrite(path, job.last_html_page) ? path : std::string();
}

std::string TakeScreenshot(SendState& state) {
  const std::string& source = state.job.screenshot_file;
  if (source.empty() || !FileExists(source)) return {};
  const std::string path = state.folder.File(ExtractFileName(source));
  return MoveFileExA(source.c_str(), path.c_str(),
                     MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING)
             ? path
             : std::string();
}

std::string WriteXmlCopy(SendState& state) {
  if (!state.Settings().SendOptions.Has(SendOption::AttachXmlLog)) return {};
  std::string path = state.folder.File(ChangeFileExt(ReportCopyName(state.job), kXmlExtension));
  try {
    if (!state.report_copy.empty()) {
      TLogFile(state.report_copy, true).SaveAsXml(path);
    } else {
      TLogFile log("", false);
      log.LoadText(state.job.text_to_send);
      log.SaveAsXml(path);
    }
    return path;
  } catch (const Exception&) {
    return {};
  }
}

/// Packs what can be read; a file that cannot is left out.
void PackAttachments(const SendState& state, const std::string& archive,
                     const std::vector<std::string>& files) {
  if (files.empty()) return;
  TTGZWriter writer(archive);
  for (const std::string& file : files) {
    try {
      writer.AddFile(file, TravelName(state, file));
    } catch (const Exception&) {
    }
  }
  writer.Finish();
}

void PrepareAttachments(SendState& state) {
  const ModuleSettings& settings = state.Settings();
  WriteReportCopy(state);
  std::vector<std::string> further;
  if (!settings.ReportInMailBody) further.push_back(state.report_copy);
  further.push_back(TakeScreenshot(state));
  further.push_back(SaveLastHtmlPage(state));
  further.push_back(WriteXmlCopy(state));
  state.attachments = CollectAttachments(settings.AttachmentList, further);
  state.Events().AttachedFiles(state.attachments);
  std::erase_if(state.attachments, [](const std::string& file) { return !CanOpenForRead(file); });
  state.report_attached =
      !state.report_copy.empty() &&
      std::ranges::find(state.attachments, state.report_copy) != state.attachments.end();
  if (settings.SendOptions.Has(SendOption::CompressAttachments)) {
    const std::string archive = state.folder.File(kArchiveFileName);
    try {
      PackAttachments(state, archive, state.attachments);
    } catch (const Exception&) {
      DeleteFileA(archive.c_str());
    }
    state.attachments = {archive};
  }
}

void ShowResult(const SendState& state, bool ok) {
  const ModuleSettings& settings = state.Settings();
  if (!settings.SendOptions.Has(SendOption::ShowResult)) return;
  const TextId text = ok ? TextId::SendSuccess : TextId::SendFailure;
  MessageBoxA(nullptr, settings.Text(text).c_str(),
              settings.Text(TextId::InformationCaption).c_str(),
              kResultBoxFlags | (ok ? MB_ICONINFORMATION : MB_ICONERROR));
}

std::string WithTrailingBackslash(const std::string& folder) {
  return folder.empty() || folder.ends_with('\\') ? folder : folder + '\\';
}

std::vector<std::string> FolderFileNames(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  UniqueFind find(FindFirstFileA((folder + "*").c_str(), &found));
  if (!find) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileA(find.get(), &found));
  return names;
}

void KeepFailureCopy(SendState& state) {
  const std::string folder = WithTrailingBackslash(state.job.failure_copy_folder);
  if (folder.empty()) return;
  const std::string wanted = folder + TravelName(state, kArchiveFileName);
  const std::string copy =
      FreeCopyName(wanted, [](const std::string& name) { return FileExists(name); });
  try {
    if (state.Settings().SendOptions.Has(SendOption::CompressAttachments)) {
      const std::string& archive = state.attachments.front();
      if (FileExists(archive)) CopyFileA(archive.c_str(), copy.c_str(), TRUE);
    } else {
      PackAttachments(state, copy, state.attachments);
    }
  } catch (const Exception&) {
  }
  for (const std::string& name : FailureCopiesToDelete(FolderFileNames(folder))) {
    DeleteFileA((folder + name).c_str());
  }
}

bool Send(SendJob& job) {
  ClearLastWarning();
  SendFolder folder;
  SendState state{job, folder};
  PrepareAttachments(state);
  const ModuleSettings& settings = job.settings;
  // Each way is tried whatever the other did.
  const bool mailed = settings.MailMode == MailMethod::None || SendByEmail(state);
  const bool uploaded = settings.UploadMode == UploadProtocol::None || SendByWeb(state);
  const bool ok = mailed && uploaded;
  const bool only_cancelled = !mailed && state.mail_cancelled && uploaded;
  if (!ok && !only_cancelled &&
      settings.BehaviourFlags.Has(BehaviourFlag::ClipboardOnSendFailure)) {
    CopyTextToClipboard(job.report_text);
  }
  ShowResult(state, ok);
  if (!ok && !only_cancelled &&
      settings.BehaviourFlags.Has(BehaviourFlag::KeepArchiveOnSendFailure)) {
    KeepFailureCopy(state);
  }
  return ok;
}

}  // namespace

bool SendReport(SendJob& job) {
  std::scoped_lock lock(SendLock());
  try {
    return Send(job);
  } catch (...) {
    return false;
  }
}

void SendReportAndFinish(SendJob& job) {
  std::scoped_lock lock(SendLock());  // the lock may be taken again by the same thread
  SendReport(job);
  try {
    job.events->AfterSend();
  } catch (...) {
  }
}
