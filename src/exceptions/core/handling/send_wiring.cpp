#include "exceptions/core/handling/send_wiring.h"

#include <windows.h>

#include <deque>
#include <memory>

#include "exceptions/core/delivery/send_folder.h"
#include "exceptions/core/delivery/send_report.h"
#include "exceptions/core/dialogs/progress_dialog.h"
#include "exceptions/core/events/event_steps.h"
#include "exceptions/core/events/event_values.h"
#include "exceptions/core/handling/handling.h"
#include "exceptions/core/handling/library_state.h"
#include "exceptions/core/handling/repeat_limit.h"
#include "exceptions/core/handling/synchronized.h"
#include "exceptions/core/util/restart.h"
#include "exceptions/core/web/web_kind.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/module.h"

namespace {

/// The handling's events for its send. A send in the foreground runs them on the thread that
/// waits for the handling, like every other event of it. A send in the background outlives its
/// handling: it runs them on its own thread, on a record of its own copies, and never waits for
/// a dispatching thread, which may have left or be serving another handling.
class HandlingSendEvents : public SendEvents {
 public:
  HandlingSendEvents(const Handling& handling, bool background)
      : background_(background),
        options_("", false),
        report_text_(handling.report_text),
        call_stack_(handling.call_stack),
        crash_times_(Library().crash_times),
        screenshot_folder_(nullptr) {
    options_.Assign(&handling.options);
    record_ = handling.record;
    record_.Options = &options_;
    record_.ReportText = report_text_.c_str();
    record_.CallStack = &call_stack_;
    record_.Modules = nullptr;  // the module list is the handling's, and may change meanwhile
  }

  void KeepScreenshotFolder(std::unique_ptr<SendFolder> folder) {
    screenshot_folder_ = std::move(folder);
  }

  void ActionNotify(int action, bool& proceed) override {
    Events().execute = proceed;
    Raise([action] { RaiseActionNotify(static_cast<EventAction>(action)); });
    proceed = Events().execute;
  }

  void ErrorNotify(int action, bool& retry) override {
    bool asked = false;
    Raise([&asked, action] { asked = RaiseErrorNotify(static_cast<EventAction>(action)); });
    retry = asked;
  }

  void AttachedFiles(std::vector<std::string>& files) override {
    TStringList& list = OwnAttachedFiles();
    list.Clear();
    for (const std::string& file : files) list.Add(file.c_str());
    Events().attached_files = &list;
    Raise([] { RaiseAttachedFilesRequest(); });
    files = list.Strings();
    list.Clear();
  }

  void CustomFields(std::vector<std::string>& names, std::vector<std::string>& values) override {
    TStringList& name_list = OwnCustomFields(0);
    TStringList& value_list = OwnCustomFields(1);
    name_list.Clear();
    value_list.Clear();
    Events().custom_fields[0] = &name_list;
    Events().custom_fields[1] = &value_list;
    Raise([] { RaiseCustomFieldsRequest(); });
    names = name_list.Strings();
    values = value_list.Strings();
    name_list.Clear();
    value_list.Clear();
  }

  bool OpenProgress() override {
    StartProgressDialog(options_.Settings(), IsDesktopGui());
    return ProgressDialogShown();
  }
  void ShowStatus(const std::string& text) override { SetProgressStatus(text); }
  void SetPosition(int percent) override { SetProgressPosition(percent); }
  void CloseProgress() override { EndProgressDialog(); }

  /// Only a background send comes here; the handling does the same itself after a send in the
  /// foreground.
  void AfterSend() override {
    screenshot_folder_.reset();
    const ModuleSettings& settings = options_.Settings();
    if (RepeatLimitReached(settings, crash_times_)) {
      Library().terminate_requested = true;
      options_.SetTerminateAction(settings.RepeatLimitAction);
    }
    call_stack_.clear();
    if (Library().terminate_requested) {
      RestartProcess(options_.Settings().TerminateAction == TerminateOperation::Restart);
    }
  }

 private:
  template <typename Callback>
  void Raise(Callback callback) {
    if (!background_) {
      CurrentRecord() = record_;
      RunSynchronized(callback);
      return;
    }
    CurrentRecord() = record_;
    try {
      callback();
    } catch (...) {  // a handler's failure must not end the send
    }
  }

  bool background_;
  TOstrelModuleOptionsEx options_;
  std::string report_text_;
  TOstrelStackList call_stack_;
  std::deque<TDateTime> crash_times_;
  TOstrelExceptionRecord record_{};
  std::unique_ptr<SendFolder> screenshot_folder_;
};

std::string FailureCopyFolder(const TOstrelModuleOptionsEx& options) {
  return ExtractFilePath(options.ResolveOutputFile(ModuleFileName()));
}

}  // namespace

bool StartSending(Handling& handling) {
  const ModuleSettings& settings = handling.options.Settings();
  const bool background = settings.SendOptions.Has(SendOption::SendInBackground);
  auto job = std::make_unique<SendJob>();
  job->settings = settings;
  job->report_text = handling.report_text;
  job->text_to_send =
      handling.texts.to_send.empty() ? handling.report_text : handling.texts.to_send;
  job->log_file_name = handling.options.GetLogFileName("");
  job->failure_copy_folder = FailureCopyFolder(handling.options);
  job->exception_time = handling.time;
  job->screenshot_file = handling.screenshot_file;
  job->last_html_page = handling.last_html_page;
  job->cgi_program = IsCgi();
  auto events = std::make_unique<HandlingSendEvents>(handling, background);
  // The picture's folder goes with the send that takes the picture out of it.
  if (background) events->KeepScreenshotFolder(std::move(handling.screenshot_folder));
  job->events = std::move(events);
  return StartSendThread(std::move(job));
}
