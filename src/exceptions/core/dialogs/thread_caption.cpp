#include "exceptions/core/dialogs/thread_caption.h"

#include "exceptions/core/threads/thread_hooks.h"
#include "exceptions/core/threads/threads_list.h"
#include "platform/runtime/object.h"
#include "platform/runtime/units.h"

namespace {

struct ThreadFacts {
  bool known = false;
  int priority = ThreadRecord::kPriorityUnknown;
  std::string class_name;
};

ThreadFacts ReadFacts(DWORD thread_id) {
  ThreadFacts facts;
  TOstrelThreadsList* registry = ThreadRegistry();
  if (!registry) return facts;
  HANDLE handle = nullptr;
  registry->BeginRead();
  const int index = registry->FindById(thread_id);
  if (index >= 0) {
    const ThreadRecord& record = registry->Items(index);
    facts.known = true;
    facts.priority = record.priority;
    handle = record.handle.get();
    // The class noted when the thread was made: its object may have freed itself since.
    if (record.thread_class) facts.class_name = DemangleTypeName(record.thread_class->name());
  }
  registry->EndRead();
  if (facts.known && facts.priority == ThreadRecord::kPriorityUnknown && handle) {
    // The read lock is given back first: taking the write lock while holding it would wait for
    // ever.
    facts.priority = GetThreadPriority(handle);
    registry->BeginWrite();
    const int again = registry->FindById(thread_id);
    if (again >= 0) registry->Items(again).priority = facts.priority;
    registry->EndWrite();
  }
  return facts;
}

}  // namespace

std::string ThreadCaption(const ModuleSettings& settings, bool first, bool live_stack,
                          DWORD thread_id, bool leading_blank) {
  const TextId kind = first ? TextId::ExceptionThread
                            : (live_stack ? TextId::RunningThread : TextId::CallingThread);
  std::string caption = std::string(leading_blank ? " " : "") + settings.Text(kind) + ": ";
  const ThreadFacts facts = ReadFacts(thread_id);
  const std::string priority = facts.known ? std::to_string(facts.priority) : "??";
  caption += settings.Text(TextId::ThreadId) + "=" + std::to_string(thread_id) + "; " +
             settings.Text(TextId::ThreadPriority) + "=" + priority;
  if (leading_blank || !facts.class_name.empty()) {
    caption += "; " + settings.Text(TextId::ThreadClass) + "=" + facts.class_name;
  }
  if (thread_id == MainThreadId()) caption += "; [" + settings.Text(TextId::MainThread) + "]";
  return caption;
}
