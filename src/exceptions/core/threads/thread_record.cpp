#include "exceptions/core/threads/thread_record.h"

UniqueHandle DuplicateThreadHandle(HANDLE thread) {
  constexpr DWORD kRights = THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION;
  HANDLE copy = nullptr;
  const HANDLE process = GetCurrentProcess();
  if (!thread || !DuplicateHandle(process, thread, process, &copy, kRights, FALSE, 0)) return {};
  return UniqueHandle(copy);
}

ThreadRecord ThreadRecord::Copy() const {
  ThreadRecord copy;
  copy.thread_id = thread_id;
  copy.handle = DuplicateThreadHandle(handle.get());
  copy.creator_handle = creator_handle;
  copy.resumer_id = resumer_id;
  copy.priority = priority;
  copy.thread_object = thread_object;
  copy.thread_class = thread_class;
  copy.previous_execute = previous_execute;
  copy.stack_top = stack_top;
  copy.routine = routine;
  copy.parameter = parameter;
  copy.resumer_stack = resumer_stack;
  return copy;
}
