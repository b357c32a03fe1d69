#pragma once

// One report on its way out: everything that sending needs, owned by the send, so that a later
// exception cannot change what an earlier one sends.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "exceptions/support/net/server_timeout.h"
#include "exceptions/support/options/module_settings.h"
#include "platform/runtime/date_time.h"

/// The action codes of the sending steps, as the action-notify and error-notify events see them.
namespace SendAction {
inline constexpr int kBeforeMail = 4;
inline constexpr int kAfterMail = 5;
inline constexpr int kBeforeUpload = 6;
inline constexpr int kAfterUpload = 7;
}  // namespace SendAction

/// What the send asks of the program while it runs. A send in the background may outlive the
/// handling that started it: an implementation then runs the handlers where it is called and
/// never waits for a dispatching thread that has left. Every call may come from any thread.
class SendEvents {
 public:
  virtual ~SendEvents() = default;

  /// Before and after a step; clearing `proceed` before a step skips it.
  virtual void ActionNotify(int /*action*/, bool& /*proceed*/) {}
  /// After a failed step; setting `retry` runs it again.
  virtual void ErrorNotify(int /*action*/, bool& /*retry*/) {}
  /// Handlers may add files to send.
  virtual void AttachedFiles(std::vector<std::string>& /*files*/) {}
  /// Handlers may add form fields to an HTTP upload.
  virtual void CustomFields(std::vector<std::string>& /*names*/,
                            std::vector<std::string>& /*values*/) {}

  /// The sending-progress dialog: opened by the steps that talk to a server, closed when their
  /// attempt ends. Status and position go to it while it is open. OpenProgress tells whether a
  /// dialog is on the screen: only then do sending failures also show in a box, as someone is
  /// there to answer it.
  virtual bool OpenProgress() { return false; }
  virtual void ShowStatus(const std::string& /*text*/) {}
  virtual void SetPosition(int /*percent*/) {}
  virtual void CloseProgress() {}

  /// Runs once the report has gone: the repeat limit, the call stacks freed, the program ended
  /// or restarted when that was asked for.
  virtual void AfterSend() {}
};

inline constexpr DWORD kMailProgramWaitMs = 60000;

struct SendJob {
  ModuleSettings settings;
  std::string report_text;   // the report of this exception
  std::string text_to_send;  // the report, or the whole log with it
  /// The report log's file: the report copy travels under its name, the XML copy under its
  /// name with ".xml".
  std::string log_file_name;
  /// Where a copy of the packed files is kept after a failed send.
  std::string failure_copy_folder;
  TDateTime exception_time = 0;

  /// A screenshot saved for this report, moved into the send's own folder when the send is made;
  /// empty for none.
  std::string screenshot_file;
  /// The last page of a web application, saved with the report when not empty.
  std::string last_html_page;
  /// A CGI program keeps its last page where its next process finds it.
  bool cgi_program = false;

  /// How long the mail program may stay open before the send goes on without it.
  DWORD mail_program_wait_ms = kMailProgramWaitMs;
  /// How long a mail or web server may keep silent before its step fails.
  DWORD server_timeout_ms = kServerTimeoutMs;

  std::unique_ptr<SendEvents> events = std::make_unique<SendEvents>();
};
