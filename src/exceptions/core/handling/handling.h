#pragma once

// One handling of one exception: everything that the handling routine makes and hands down from
// its start to its end.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "exceptions/core/delivery/send_folder.h"
#include "exceptions/core/events/exception_record.h"
#include "exceptions/core/handling/dispatch_hook.h"
#include "exceptions/core/handling/module_options_ex.h"
#include "exceptions/core/handling/raise_stack.h"
#include "exceptions/core/report/call_stack_entry.h"
#include "exceptions/core/report/report_assembly.h"
#include "exceptions/core/report/report_log.h"
#include "exceptions/core/threads/thread_capture.h"
#include "exceptions/core/threads/threads_list.h"
#include "platform/runtime/date_time.h"

/// Where the exception's thread stood, and what had the focus.
struct ExceptionParameters {
  const CONTEXT* context = nullptr;  // may be none
  const void* stack_top = nullptr;
  const void* stack_pointer = nullptr;
  DWORD thread_id = 0;
  std::string focus_class;      // of the focused window, at most 256 characters
  std::string focus_text;       // its text; stars only for a password edit
  HWND focus_window = nullptr;  // framed in the screenshot
  HCURSOR cursor = nullptr;     // drawn into the screenshot
};

/// A thread's stack as it was copied, for the call-stack tracer.
struct StackCopy {
  const void* start = nullptr;  // where the bytes lay on the thread's stack
  std::vector<std::byte> bytes;
};

struct Handling {
  Handling() : options("", false) {}

  ExceptionDispatch exception{};
  TDateTime time = 0;  // when the handling began
  ExceptionParameters parameters;
  CONTEXT context{};  // the copy that `parameters.context` points to, when there is one
  /// The handled thread's stack at the raise, when its live stack has moved on since.
  StackCopy handled_stack;

  TOstrelModuleOptionsEx options;  // the working options of this exception
  TOstrelExceptionRecord record{};
  std::string report_text;
  ReportTexts texts;
  TOstrelStackList call_stack;
  ReportLog log;  // the report log, while the handling has it open
  std::unique_ptr<TOstrelThreadsList> snapshot;
  std::vector<ThreadCapture> other_threads;  // contexts and stacks, for their call stacks
  std::vector<HANDLE> paused_threads;  // suspended while the report is made; the snapshot's handles
  bool result = false;
  bool handled = true;     // cleared by an exception-notify handler that takes the exception over
  bool duplicate = false;  // a report like this one is in the log already
  bool send_checked = false;
  bool copy_checked = false;
  bool screenshot_checked = false;  // a screenshot travels with the report
  std::string last_message;
  bool sending_in_background = false;  // a sender owns the call stacks and ends the program
  bool output_done = false;
  bool screen_captured = false;
  std::string last_html_page;  // what a web program last sent to the browser; sent with the report
  /// The screenshot saved for sending, in a folder of this handling's own; a background sender
  /// takes the folder over.
  std::unique_ptr<SendFolder> screenshot_folder;
  std::string screenshot_file;
};

/// The handling that is making its report, or null.
Handling* HandlingInProgress();
void SetHandlingInProgress(Handling* handling);

/// The type of the exception being handled, or null outside a handling: the record's object alone
/// does not tell what was thrown.
const std::type_info* HandledExceptionType();

/// The step that the handling routine is in; an internal error report names it.
enum class Section : int {
  Start = 1,
  ModuleOfAddress = 101,
  ModuleOfCaller = 102,
  FallbackModule = 103,
  Output = 104,
  Filter = 2,
  FilterMatch = 201,
  Parameters = 3,
  CallStacks = 4,
  PauseThreads = 5,
  RecordStack = 6,
  ReportText = 7,
  RecordReport = 702,
  RecordModules = 703,
  DuplicateCheck = 704,
  ClearWarning = 705,
  Screenshot = 706,
  NotifyEvent = 8,
  CustomData = 9,
  Counter = 10,
  LastMessage = 11,
  ShowReport = 12,
  ShowReportOutput = 13,
  AfterShow = 14,
  SaveLog = 15,
  Send = 16,
  ResumeThreads = 17,
  Terminate = 18,
};

void EnterSection(Section next);
Section CurrentSection();
