#include "exceptions/core/handling/freeze_watch.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "exceptions/core/handling/dispatch.h"
#include "exceptions/core/handling/library_state.h"
#include "exceptions/core/util/process_windows.h"
#include "exceptions/core/util/stack_limits.h"
#include "exceptions/core/util/thread_state.h"
#include "exceptions/support/common/inside_ide.h"
#include "platform/runtime/critical_section.h"
#include "platform/runtime/module.h"

namespace {

constexpr int kRestsAfterAnswer = 5;
constexpr DWORD kMillisecondsPerSecond = 1000;

struct Watch {
  TCriticalSection lock;
  std::unique_ptr<TFreezeThread> running;
  std::unique_ptr<TFreezeThread> retired;  // stopped from its own thread, not yet waited for
  DWORD thread_id = 0;
};

Watch& TheWatch() {
  static auto* const watch = new Watch;
  return *watch;
}

void Retire(std::unique_ptr<TFreezeThread> thread) {
  if (!thread) return;
  thread->Terminate();
  if (IsLibrary()) {
    TerminateThread(thread->Handle(), 1);  // at unload a DLL's thread cannot end by itself
  } else {
    thread->WaitFor();
  }
}

/// Waits while the window answers within the probe's time.
bool Answers(HWND window) {
  DWORD_PTR answer = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, kFreezeProbeMilliseconds,
                             &answer) != 0 ||
         !IsWindow(window);
}

/// The main thread as it hangs: its context and stack, taken while it stands still. Nothing is
/// allocated while it is suspended: the stack goes into memory taken beforehand.
bool TakeMainThread(CONTEXT& context, StackCopy& stack) {
  LibraryState& library = Library();
  std::vector<std::byte> bytes(kStackCopyLimit);
  size_t copied = 0;
  LibraryThreadState& state = CurrentThreadState();
  state.suspending = true;
  if (SuspendThread(library.main_thread.get()) == static_cast<DWORD>(-1)) {
    state.suspending = false;
    return false;
  }
  context = {};
  context.ContextFlags = CONTEXT_FULL;
  const bool taken =
      GetThreadContext(library.main_thread.get(), &context) && context.Eip != 0 && context.Esp != 0;
  const auto* const from = reinterpret_cast<const std::byte*>(context.Esp);
  const auto* const top = static_cast<const std::byte*>(library.main_stack_top);
  if (taken && from < top) {
    copied = std::min<size_t>(top - from, bytes.size());
    std::copy(from, from + copied, bytes.data());
  }
  ResumeThreadUnrecorded(library.main_thread.get());
  state.suspending = false;
  bytes.resize(copied);
  stack = {from, std::move(bytes)};
  return taken;
}

void ReportFreeze() {
  CONTEXT context;
  StackCopy stack;
  if (!TakeMainThread(context, stack)) return;
  LibraryState& library = Library();
  EFrozenApplication frozen(library.options->Settings().FreezeText);
  DispatchException({&frozen, &typeid(EFrozenApplication), reinterpret_cast<void*>(context.Eip),
                     false, library.main_stack_top, reinterpret_cast<void*>(context.Esp), &context,
                     RaiserType::Generic, OwnModule(), FrameKind::Ordinary},
                    &stack);
}

/// Probes until the window has not answered for `limit` milliseconds in a row (true), or the
/// watch is to end or the window has gone (false).
bool Hangs(HWND window, DWORD limit, const TThread& watch) {
  DWORD hung_since = 0;
  bool hung = false;
  while (!watch.Terminated() && IsWindow(window)) {
    const DWORD probed = GetTickCount();
    if (Answers(window)) {
      hung = false;
      for (int rest = 0; rest < kRestsAfterAnswer && !watch.Terminated(); ++rest) {
        Sleep(kFreezeProbeMilliseconds);
      }
      continue;
    }
    // A probe that fails at once still counts for its whole time.
    if (const DWORD spent = GetTickCount() - probed; spent < kFreezeProbeMilliseconds) {
      Sleep(kFreezeProbeMilliseconds - spent);
    }
    if (!hung) hung_since = probed;
    hung = true;
    if (GetTickCount() - hung_since >= limit) return true;
  }
  return false;
}

DWORD FreezeLimit() {
  const int seconds = Library().options->Settings().FreezeSeconds;
  return static_cast<DWORD>(std::max(seconds, 0)) * kMillisecondsPerSecond;
}

}  // namespace

void TFreezeThread::Execute() {
  HWND window = nullptr;
  while (!Terminated()) {
    const DWORD limit = FreezeLimit();
    if (!window || !IsWindow(window)) {  // not there yet, or destroyed and made anew
      window = FindProcessWindow(GetCurrentProcessId());
    }
    if (!window || limit == 0) {
      Sleep(kFreezeProbeMilliseconds);
      continue;
    }
    if (Hangs(window, limit, *this)) ReportFreeze();
  }
}

void StartFreezeWatch() {
  if (InsideIde || !LibraryActive()) return;
  const TOstrelModuleOptionsEx& options = CurrentOstrelLogOptions();
  if (!options.Settings().FreezeActive || options.Settings().FreezeSeconds <= 0) return;
  Watch& watch = TheWatch();
  const std::scoped_lock locked(watch.lock);
  if (watch.running) return;
  if (GetCurrentThreadId() != watch.thread_id) Retire(std::move(watch.retired));
  auto thread = std::make_unique<TFreezeThread>();
  thread->SetPriority(THREAD_PRIORITY_NORMAL);
  thread->Resume();
  watch.thread_id = thread->ThreadId();
  watch.running = std::move(thread);
}

void StopFreezeWatch() {
  if (InsideIde) return;
  Watch& watch = TheWatch();
  std::unique_ptr<TFreezeThread> stopping;
  {
    const std::scoped_lock locked(watch.lock);
    if (IsFreezeWatchThread()) {
      if (watch.running) watch.running->Terminate();
      watch.retired = std::move(watch.running);
      return;
    }
    stopping = std::move(watch.running);
    if (!stopping) stopping = std::move(watch.retired);
  }
  Retire(std::move(stopping));
  Retire(std::move(TheWatch().retired));
}

bool IsFreezeWatchThread() {
  const Watch& watch = TheWatch();
  return watch.thread_id != 0 && watch.thread_id == GetCurrentThreadId();
}

bool FreezeWatchRunning() {
  Watch& watch = TheWatch();
  const std::scoped_lock locked(watch.lock);
  return watch.running != nullptr;
}
