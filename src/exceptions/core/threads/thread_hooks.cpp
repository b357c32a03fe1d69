#include "exceptions/core/threads/thread_hooks.h"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <utility>

#include "exceptions/core/threads/thread_pause.h"
#include "exceptions/core/util/call_gate.h"
#include "exceptions/core/util/system_tests.h"
#include "exceptions/core/util/thread_state.h"
#include "exceptions/support/hooking/virtual_slots.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/module.h"
#include "platform/runtime/raise.h"
#include "platform/runtime/system_error.h"
#include "platform/runtime/units.h"

namespace {

CallGate gate;
std::unique_ptr<TOstrelThreadsList> registry;

/// The system's own routines. Through the program's imports the calls would come back here.
template <typename Function>
Function* Kernel32Routine(const char* name) {
  return FindExport<Function>(GetModuleHandleA("kernel32.dll"), name);
}

auto* RealCreateThread() {
  static auto* const routine = Kernel32Routine<decltype(CreateThread)>("CreateThread");
  return routine;
}

auto* RealResumeThread() {
  static auto* const routine = Kernel32Routine<decltype(ResumeThread)>("ResumeThread");
  return routine;
}

auto* RealExitThread() {
  static auto* const routine = Kernel32Routine<decltype(ExitThread)>("ExitThread");
  return routine;
}

/// The C run-time's thread starts. The run-time calls the system's CreateThread through imports of
/// its own, so its threads come here first.
auto* RealBeginThreadEx() {
  static auto* const routine =
      FindExport<decltype(HookedBeginThreadEx)>(GetModuleHandleA(kCrtModule), "_beginthreadex");
  return routine;
}

auto* RealBeginThread() {
  static auto* const routine =
      FindExport<decltype(HookedBeginThread)>(GetModuleHandleA(kCrtModule), "_beginthread");
  return routine;
}

constexpr uintptr_t kBeginThreadFailed = static_cast<uintptr_t>(-1);

/// Windows XP has no GetThreadId; there a thread is found by the handle that its creator got.
DWORD ThreadIdOf(HANDLE thread) {
  static auto* const routine = Kernel32Routine<DWORD WINAPI(HANDLE)>("GetThreadId");
  return routine ? routine(thread) : 0;
}

/// What a plain thread's wrapper needs to run the thread's own work.
struct PlainStart {
  LPTHREAD_START_ROUTINE routine;
  void* parameter;
};

/// Notes, under the write lock, that the calling thread runs its work now.
void NoteWorkStarts() {
  const GatePass pass(gate);
  if (!pass) return;
  const WriteLocked writing(registry->Lock());
  if (const int index = registry->FindById(GetCurrentThreadId()); index >= 0) {
    registry->Items(index).stack_top = CurrentStackTop();
  }
}

void NoteWorkEnded() {
  const GatePass pass(gate);
  if (pass) registry->RemoveCurrentThread();
}

DWORD WINAPI ClassThreadStart(void* thread_object) {
  NoteWorkStarts();
  const DWORD exit_code = TThread::ThreadProc(thread_object);
  NoteWorkEnded();
  return exit_code;
}

DWORD WINAPI PlainThreadStart(void* start) {
  const PlainStart work = *static_cast<PlainStart*>(start);
  delete static_cast<PlainStart*>(start);
  NoteWorkStarts();
  const DWORD exit_code = work.routine(work.parameter);
  NoteWorkEnded();
  return exit_code;
}

/// What a thread that registers itself needs: its work, and who started it.
struct SelfRegisteringStart {
  CrtPlainRoutine routine;
  void* parameter;
  DWORD creator_id;
  std::vector<std::byte> creator_stack;
};

void __cdecl SelfRegisteringThreadStart(void* start) {
  std::unique_ptr<SelfRegisteringStart> work(static_cast<SelfRegisteringStart*>(start));
  {
    const GatePass pass(gate);
    if (pass) {
      ThreadRecord record;
      record.thread_id = GetCurrentThreadId();
      record.handle = DuplicateThreadHandle(GetCurrentThread());
      record.stack_top = CurrentStackTop();
      record.parameter = work->parameter;
      record.resumer_id = work->creator_id;
      record.resumer_stack = std::move(work->creator_stack);
      registry->Add(std::move(record));
    }
  }
  const CrtPlainRoutine routine = work->routine;
  void* const parameter = work->parameter;
  work.reset();
  routine(parameter);
  NoteWorkEnded();
}

/// The debugger's way of naming a thread; it is no failure.
constexpr DWORD kThreadNamingCode = 0x406D1388;

using ExecuteRoutine = void(__attribute__((thiscall)) *)(TThread* thread);

void* ClassTable(TThread* thread) {
  return *reinterpret_cast<void**>(thread);
}

void __attribute__((thiscall)) ExecuteAndReport(TThread* thread);

/// The Execute that the wrapper stands for: the one its record noted, else the one that the
/// slot's patch record keeps.
ExecuteRoutine PreviousExecute(TThread* thread) {
  void* previous = nullptr;
  {
    const GatePass pass(gate);
    if (pass) {
      const WriteLocked writing(registry->Lock());
      if (const int index = registry->FindByObject(thread); index >= 0) {
        ThreadRecord& record = registry->Items(index);
        if (record.thread_id == GetCurrentThreadId()) record.stack_top = CurrentStackTop();
        previous = record.previous_execute;
      }
    }
  }
  if (!previous) {
    previous = PatchVirtualSlot(ClassTable(thread), TThread::ExecuteSlot(),
                                reinterpret_cast<void*>(ExecuteAndReport));
  }
  return reinterpret_cast<ExecuteRoutine>(previous);
}

void ReportEscapingException() {
  try {
    throw;
  } catch (const EExternal& fault) {
    if (fault.ExceptionRecord().ExceptionCode == kThreadNamingCode) return;
  } catch (...) {
  }
  // This thread's own exception, not the latest raise of the process, which another thread's may
  // have replaced.
  if (ClassThreadFailureProc) ClassThreadFailureProc(ExceptObject(), ExceptAddr());
}

/// Stands in for Execute in the class table of every TThread class that the program starts.
void __attribute__((thiscall)) ExecuteAndReport(TThread* thread) {
  const ExecuteRoutine execute = PreviousExecute(thread);
  if (!execute || reinterpret_cast<void*>(execute) == reinterpret_cast<void*>(ExecuteAndReport)) {
    return;  // the class is no longer patched, and its own Execute is not known here
  }
  if (ClassThreadStartsProc) ClassThreadStartsProc(thread);
  try {
    execute(thread);
  } catch (...) {
    ReportEscapingException();
    throw;
  }
}

bool IsLibraryThread(void* thread_object) {
  return dynamic_cast<TLibraryThread*>(static_cast<TThread*>(thread_object)) != nullptr;
}

/// The calling thread's stack from here up, at most kStackCopyLimit bytes.
[[gnu::noinline]] std::vector<std::byte> OwnStackCopy() {
  const auto* const from = static_cast<const std::byte*>(__builtin_frame_address(0));
  const auto* const top = static_cast<const std::byte*>(CurrentStackTop());
  const size_t size = std::min<size_t>(top - from, kStackCopyLimit);
  return {from, from + size};
}

/// Creates the thread suspended through `create`, with `start` in front of its work, registers it
/// and resumes it unless the caller asked for CREATE_SUSPENDED. Other creation flags are passed on.
template <typename Create>
HANDLE StartRegistered(ThreadRecord record, LPTHREAD_START_ROUTINE start, void* start_parameter,
                       DWORD creation_flags, DWORD* thread_id_out, Create create) {
  DWORD thread_id = 0;
  const HANDLE thread =
      create(start, start_parameter, creation_flags | CREATE_SUSPENDED, &thread_id);
  if (!thread) return nullptr;  // the caller learns why as the system routine tells it
  if (thread_id_out) *thread_id_out = thread_id;
  record.thread_id = thread_id;
  record.creator_handle = thread;
  record.handle = DuplicateThreadHandle(thread);
  registry->Add(std::move(record));
  if ((creation_flags & CREATE_SUSPENDED) == 0) HookedResumeThread(thread);
  return thread;
}

/// A thread with a start routine of its own, run behind the plain-thread wrapper.
template <typename Create>
HANDLE StartPlainThread(LPTHREAD_START_ROUTINE routine, void* parameter, DWORD creation_flags,
                        DWORD* thread_id_out, Create create) {
  registry->PurgeDead();
  ThreadRecord record;
  record.routine = routine;
  record.parameter = parameter;
  auto plain = std::make_unique<PlainStart>(routine, parameter);
  const HANDLE thread = StartRegistered(std::move(record), PlainThreadStart, plain.get(),
                                        creation_flags, thread_id_out, create);
  if (thread) static_cast<void>(plain.release());  // the thread's own now
  return thread;
}

int FindResumed(HANDLE thread) {
  const DWORD id = ThreadIdOf(thread);
  return id != 0 ? registry->FindById(id) : registry->FindByHandle(thread);
}

}  // namespace

void StartThreadRegistry() {
  // Fetched now, so that no hook has to look them up while other threads stand still.
  RealCreateThread();
  RealResumeThread();
  RealExitThread();
  ThreadIdOf(GetCurrentThread());
  PrepareProcessLocks();
  auto live = std::make_unique<TOstrelThreadsList>();
  ThreadRecord main;
  main.thread_id = GetCurrentThreadId();
  main.handle = DuplicateThreadHandle(GetCurrentThread());
  if (!main.handle) throw EOSError("Thread registry start");
  main.stack_top = CurrentStackTop();
  live->Add(std::move(main));
  registry = std::move(live);
  gate.Open();
}

void StopThreadRegistry() {
  gate.Close();
  registry.reset();
}

TOstrelThreadsList* ThreadRegistry() {
  return registry.get();
}

HANDLE WINAPI HookedCreateThread(SECURITY_ATTRIBUTES* security, SIZE_T stack_size,
                                 LPTHREAD_START_ROUTINE start_routine, void* parameter,
                                 DWORD creation_flags, DWORD* thread_id_out) {
  const GatePass pass(gate);
  const bool class_thread = start_routine == TThread::ThreadProc && parameter;
  if (!pass || (class_thread && IsLibraryThread(parameter))) {
    return RealCreateThread()(security, stack_size, start_routine, parameter, creation_flags,
                              thread_id_out);
  }
  const auto create = [&](LPTHREAD_START_ROUTINE start, void* start_parameter, DWORD flags,
                          DWORD* thread_id) {
    return RealCreateThread()(security, stack_size, start, start_parameter, flags, thread_id);
  };
  if (!class_thread) {
    return StartPlainThread(start_routine, parameter, creation_flags, thread_id_out, create);
  }
  registry->PurgeDead();
  ThreadRecord record;
  record.parameter = parameter;
  auto* const thread_object = static_cast<TThread*>(parameter);
  record.thread_object = thread_object;
  record.thread_class = &typeid(*thread_object);
  record.previous_execute = PatchVirtualSlot(ClassTable(thread_object), TThread::ExecuteSlot(),
                                             reinterpret_cast<void*>(ExecuteAndReport));
  return StartRegistered(std::move(record), ClassThreadStart, parameter, creation_flags,
                         thread_id_out, create);
}

uintptr_t __cdecl HookedBeginThreadEx(void* security, unsigned stack_size,
                                      CrtThreadRoutine start_routine, void* argument,
                                      unsigned creation_flags, unsigned* thread_id_out) {
  const GatePass pass(gate);
  if (!pass) {
    return RealBeginThreadEx()(security, stack_size, start_routine, argument, creation_flags,
                               thread_id_out);
  }
  const auto create = [&](LPTHREAD_START_ROUTINE start, void* start_parameter, DWORD flags,
                          DWORD* thread_id) {
    unsigned id = 0;
    const uintptr_t thread =
        RealBeginThreadEx()(security, stack_size, reinterpret_cast<CrtThreadRoutine>(start),
                            start_parameter, flags, &id);
    *thread_id = id;
    return reinterpret_cast<HANDLE>(thread);
  };
  DWORD thread_id = 0;
  const HANDLE thread = StartPlainThread(reinterpret_cast<LPTHREAD_START_ROUTINE>(start_routine),
                                         argument, creation_flags, &thread_id, create);
  if (thread && thread_id_out) *thread_id_out = thread_id;
  return reinterpret_cast<uintptr_t>(thread);
}

uintptr_t __cdecl HookedBeginThread(CrtPlainRoutine start_routine, unsigned stack_size,
                                    void* argument) {
  const GatePass pass(gate);
  if (!pass) return RealBeginThread()(start_routine, stack_size, argument);
  registry->PurgeDead();
  // The run-time starts the thread at once, and may close its handle as soon as it ends: the
  // thread registers itself, before its work, with the stack of the thread that started it.
  auto start = std::make_unique<SelfRegisteringStart>();
  start->routine = start_routine;
  start->parameter = argument;
  start->creator_id = GetCurrentThreadId();
  start->creator_stack = OwnStackCopy();
  const uintptr_t thread = RealBeginThread()(SelfRegisteringThreadStart, stack_size, start.get());
  if (thread != kBeginThreadFailed) static_cast<void>(start.release());  // the thread's own now
  return thread;
}

DWORD WINAPI HookedResumeThread(HANDLE thread) {
  const GatePass pass(gate);
  if (pass && !CurrentThreadState().suspending) {
    std::vector<std::byte> stack = OwnStackCopy();
    const WriteLocked writing(registry->Lock());
    if (const int index = FindResumed(thread); index >= 0) {
      ThreadRecord& record = registry->Items(index);
      record.resumer_id = GetCurrentThreadId();
      record.resumer_stack = std::move(stack);
    }
  }
  return RealResumeThread()(thread);
}

void WINAPI HookedExitThread(DWORD exit_code) {
  {
    const GatePass pass(gate);
    if (pass) registry->RemoveCurrentThread();
  }
  RealExitThread()(exit_code);
  __builtin_unreachable();
}

DWORD ResumeThreadUnrecorded(HANDLE thread) {
  return RealResumeThread()(thread);
}
