#include "exceptions/core/handling/handling_steps.h"

#include <mutex>

#include "exceptions/core/events/event_values.h"
#include "exceptions/core/handling/library_state.h"
#include "exceptions/core/handling/module_choice.h"
#include "exceptions/core/handling/thread_selection.h"
#include "exceptions/core/handling/web_steps.h"
#include "exceptions/core/symbols/modules_list.h"
#include "exceptions/core/threads/thread_hooks.h"
#include "exceptions/core/threads/thread_pause.h"
#include "exceptions/core/util/class_tests.h"
#include "exceptions/core/util/process_windows.h"
#include "exceptions/core/util/thread_state.h"
#include "exceptions/support/common/inside_ide.h"
#include "exceptions/support/common/readable_memory.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/module.h"
#include "platform/runtime/raise.h"

namespace {

constexpr UINT kFilterBoxStyle =
    MB_SERVICE_NOTIFICATION | MB_TOPMOST | MB_TASKMODAL | MB_ICONINFORMATION;

/// Raiser type 1, or 0 in a GUI program, answers with the exception dialog.
bool OutputIsDialog(const Handling& handling) {
  switch (handling.exception.raiser) {
    case RaiserType::Application:
      return !IsConsole();
    case RaiserType::Generic:
      return !IsConsole() && !AnswersWithWebPage(handling);  // web: a page instead
    default:
      return false;
  }
}

}  // namespace

void BeginHandling(Handling& handling) {
  handling.time = Now();
  CurrentThreadState().suspending = true;
  if (TOstrelThreadsList* const registry = ThreadRegistry())
    handling.snapshot = registry->Snapshot();
  ExceptionDispatch& exception = handling.exception;
  if (exception.program_raised && exception.address) {
    exception.address = static_cast<const char*>(exception.address) - kCallSize;
  }
  ModulesList().DropChangedModules();
}

void ChooseOptions(Handling& handling) {
  TOstrelExceptionRecord& record = handling.record;
  record.ExceptionObject = handling.exception.object;
  record.ExceptionAddress = handling.exception.address;
  record.ThreadId = handling.parameters.thread_id;
  const ModuleRecord chosen = ChooseModuleRecord(handling.exception);
  if (chosen) {
    handling.options.Assign(&OptionsOf(*chosen));
    handling.options.SetModuleName(chosen->file_name);
  } else {
    handling.options.Assign(&CurrentOstrelLogOptions());
    handling.options.SetModuleName(ModuleFileName(OwnModule()));
  }
}

void PrepareOutput(Handling& handling) {
  TOstrelModuleOptionsEx& options = handling.options;
  if (InsideIde) {
    options.SetDialogOptions(
        options.Settings().DialogOptions.Without(DialogOption::ToolWindowLook));
  }
  const ModuleSettings& settings = options.Settings();
  handling.send_checked =
      settings.MailMode != MailMethod::None || settings.UploadMode != UploadProtocol::None;
  handling.screenshot_checked = settings.SendOptions.Has(SendOption::AttachScreenshot);
  const bool will_send =
      handling.send_checked && (settings.SendOptions.Has(SendOption::ShowProgress) ||
                                settings.SendOptions.Has(SendOption::AttachScreenshot));
  if (OutputIsDialog(handling) &&
      (will_send || settings.DialogOptions.Has(DialogOption::ShowReport))) {
    BringProgramToFront();
  }
}

bool IsFiltered(Handling& handling) {
  const TOstrelModuleOptionsEx& options = handling.options;
  if (handling.exception.frame_kind == FrameKind::ThreadLastChance) return false;
  if (!options.Settings().FilterActive || !handling.exception.type) return false;
  const std::vector<std::string>& names = options.FilterClassNames().Strings();
  for (size_t index = 0; index < names.size(); ++index) {
    if (!InheritsFromNameUnchecked(handling.exception.type, names[index])) continue;
    EnterSection(Section::FilterMatch);
    const std::vector<std::string>& messages = options.FilterMessages().Strings();
    if (index < messages.size() && !messages[index].empty()) {
      MessageBoxA(nullptr, messages[index].c_str(),
                  options.Text(TextId::InformationCaption).c_str(), kFilterBoxStyle);
    }
    return true;
  }
  return false;
}

void CompleteParameters(Handling& handling) {
  ExceptionParameters& parameters = handling.parameters;
  if (parameters.context && !IsReadableRange(parameters.context, sizeof(CONTEXT))) {
    parameters.context = nullptr;
  }
}

void TakeCallStacks(Handling& handling) {
  TOstrelThreadsList* const registry = ThreadRegistry();
  if (!registry || !handling.snapshot) return;
  const StackOptionSet stack_options = handling.options.Settings().StackOptions;
  const DWORD handled = handling.parameters.thread_id;
  handling.other_threads =
      CaptureThreads(*registry, *handling.snapshot, [&](const ThreadRecord& thread) {
        return thread.thread_id != handled && IsTracedThread(thread, stack_options);
      });
}

void PauseThreads(Handling& handling) {
  TOstrelThreadsList* const registry = ThreadRegistry();
  if (!registry || !handling.snapshot) return;
  const BehaviourFlagSet flags = handling.options.Settings().BehaviourFlags;
  const DWORD handled = handling.parameters.thread_id;
  std::vector<HANDLE> wanted;
  for (int index = 0; index < handling.snapshot->Count(); ++index) {
    const ThreadRecord& thread = handling.snapshot->Items(index);
    if (thread.thread_id != GetCurrentThreadId() && thread.thread_id != handled && thread.handle &&
        IsPausedThread(thread, flags)) {
      wanted.push_back(thread.handle.get());
    }
  }
  handling.paused_threads.reserve(wanted.size());
  SuspendOutsideProcessLocks(registry->Lock(), wanted, handling.paused_threads);
}

void ResumePausedThreads(Handling& handling) {
  for (const HANDLE thread : handling.paused_threads) ResumeThreadUnrecorded(thread);
  handling.paused_threads.clear();
}

void EndHandling(Handling& handling) {
  handling.snapshot.reset();
  CurrentThreadState().suspending = false;
}
