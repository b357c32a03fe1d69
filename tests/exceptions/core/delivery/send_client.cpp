// Sends reports through the library's sending code for the system tests:
//   send_client NAME=VALUE...
// Settings: mail-mode, smtp-server, smtp-port, smtp-sender, smtp-login, smtp-password,
// recipients, subject, body, in-body (0/1), upload-mode, upload-url, upload-port, upload-user,
// upload-password, send-options, behaviour, attachments (the option's text), log-name,
// failure-folder, screenshot, html, cgi (0/1), wait-ms, timeout-ms (how long a server may keep
// silent).
// The send: report (the report text; "%d" in it becomes the send's number), count (how many sends
// are started one after the other), veto (an action whose event clears its flag), retries (how
// often a failed step is offered again), attach (a file that the attached-files event adds),
// attach-beside (a file name that the attached-files event writes beside the first file and adds).
// Arguments may hold \r, \n and \\. Output lines (TAG text) are escaped the same way.

#include <windows.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "exceptions/core/delivery/library_warning.h"
#include "exceptions/core/delivery/send_report.h"
#include "exceptions/support/net/sockets_unit.h"
#include "fixtures/escaped_lines/escaped_lines.h"
#include "platform/runtime/critical_section.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text.h"

namespace {

using Arguments = std::map<std::string, std::string>;

TCriticalSection output_lock;

void Say(const char* tag, std::string_view text = {}) {
  std::scoped_lock lock(output_lock);
  std::printf("%s %s\n", tag, Escape(text).c_str());
  std::fflush(stdout);
}

std::string Get(const Arguments& arguments, const char* name, const std::string& fallback = {}) {
  const auto found = arguments.find(name);
  return found == arguments.end() ? fallback : found->second;
}

int Number(const Arguments& arguments, const char* name, int fallback = 0) {
  const std::string text = Get(arguments, name);
  return text.empty() ? fallback : static_cast<int>(std::strtol(text.c_str(), nullptr, 0));
}

class PrintedEvents : public SendEvents {
 public:
  PrintedEvents(int number, const Arguments& arguments)
      : number_(number),
        veto_(Number(arguments, "veto", -1)),
        retries_(Number(arguments, "retries")),
        attach_(Get(arguments, "attach")),
        attach_beside_(Get(arguments, "attach-beside")) {}

  void ActionNotify(int action, bool& proceed) override {
    Say("ACTION", Format("%d %d %d", number_, action, proceed));
    if (action == veto_) proceed = false;
  }
  void ErrorNotify(int action, bool& retry) override {
    Say("ERROR", Format("%d %d", number_, action));
    if (retries_ > 0) {
      --retries_;
      retry = true;
    }
  }
  void AttachedFiles(std::vector<std::string>& files) override {
    for (const std::string& file : files) Say("ATTACHED", file);
    if (!attach_.empty()) files.push_back(attach_);
    if (!attach_beside_.empty() && !files.empty()) {
      const std::string file = ExtractFilePath(files.front()) + attach_beside_;
      WriteFileBytes(file, "written by the handler");
      files.push_back(file);
    }
  }
  void CustomFields(std::vector<std::string>& names, std::vector<std::string>& values) override {
    names.push_back("Send");
    values.push_back(std::to_string(number_));
  }
  bool OpenProgress() override {
    Say("PROGRESS", "open");
    return true;
  }
  void ShowStatus(const std::string& text) override { Say("STATUS", text); }
  void SetPosition(int percent) override { Say("POSITION", std::to_string(percent)); }
  void CloseProgress() override { Say("PROGRESS", "close"); }
  void AfterSend() override { Say("AFTER", std::to_string(number_)); }

 private:
  int number_;
  int veto_;
  int retries_;
  std::string attach_;
  std::string attach_beside_;
};

ModuleSettings SettingsOf(const Arguments& a) {
  ModuleSettings s;
  s.MailMode = static_cast<MailMethod>(Number(a, "mail-mode"));
  s.SmtpServer = Get(a, "smtp-server");
  s.SmtpServerPort = static_cast<std::uint16_t>(Number(a, "smtp-port", 25));
  s.SmtpSender = Get(a, "smtp-sender", s.SmtpSender);
  s.SmtpLogin = Get(a, "smtp-login");
  s.SmtpLoginPassword = Get(a, "smtp-password");
  s.MailRecipients = Get(a, "recipients");
  s.MailSubject = Get(a, "subject");
  s.MailBodyText = Get(a, "body");
  s.ReportInMailBody = Number(a, "in-body") != 0;
  s.UploadMode = static_cast<UploadProtocol>(Number(a, "upload-mode"));
  s.UploadUrl = Get(a, "upload-url");
  s.UploadPort = static_cast<std::uint32_t>(Number(a, "upload-port"));
  s.UploadUser = Get(a, "upload-user");
  s.UploadPassword = Get(a, "upload-password");
  s.SendOptions = SendOptionSet(static_cast<std::uint16_t>(Number(a, "send-options", 0)));
  s.BehaviourFlags = BehaviourFlagSet(static_cast<std::uint8_t>(Number(a, "behaviour", 0)));
  s.AttachmentList = Get(a, "attachments");
  return s;
}

std::string Substitute(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::unique_ptr<SendJob> JobOf(const Arguments& a, int number) {
  auto job = std::make_unique<SendJob>();
  job->settings = SettingsOf(a);
  job->report_text = Substitute(Get(a, "report", "Report"), "%d", std::to_string(number));
  job->text_to_send = job->report_text;
  job->log_file_name = Get(a, "log-name", "C:\\logs\\capture.olf");
  job->failure_copy_folder = Get(a, "failure-folder");
  job->exception_time = EncodeDateTime({2024, 3, 5, 9, 4, 3});
  job->screenshot_file = Get(a, "screenshot");
  job->last_html_page = Get(a, "html");
  job->cgi_program = Number(a, "cgi") != 0;
  job->mail_program_wait_ms = static_cast<DWORD>(Number(a, "wait-ms", kMailProgramWaitMs));
  job->server_timeout_ms = static_cast<DWORD>(Number(a, "timeout-ms", kServerTimeoutMs));
  job->events = std::make_unique<PrintedEvents>(number, a);
  return job;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const size_t equals = argument.find('=');
    if (equals == std::string::npos) return 2;
    arguments[argument.substr(0, equals)] = Unescape(argument.substr(equals + 1));
  }
  SocketsUnitStart();
  const int count = Number(arguments, "count", 1);
  for (int number = 1; number <= count; ++number) {
    std::unique_ptr<SendJob> job = JobOf(arguments, number);
    if (!job->settings.SendOptions.Has(SendOption::SendInBackground)) {
      Say("RESULT", SendReport(*job) ? "true" : "false");
    } else {
      Say("BACKGROUND", StartSendThread(std::move(job)) ? "true" : "false");
    }
  }
  WaitForSenders();
  const LibraryWarning warning = LastWarning();
  Say("WARNING", Format("%s %s", ErrorCodeName(warning.code), warning.message.c_str()));
  SocketsUnitStop();
  return 0;
}
