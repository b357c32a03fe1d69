#include "exceptions/core/report/handling_stacks.h"

#include <typeinfo>

#include "platform/runtime/thread.h"

namespace {

ScanRequest RequestOver(const void* start, size_t size, DWORD thread_id, bool live,
                        bool inside_ide) {
  ScanRequest request;
  request.stack_start = start;
  request.stack_end = static_cast<const std::byte*>(start) + size;
  request.thread_id = thread_id;
  request.live_stack = live;
  request.inside_ide = inside_ide;
  return request;
}

ScanRequest HandledRequest(const HandledThread& handled, bool inside_ide) {
  const bool from_copy = handled.unwound && handled.raise_thread_id == handled.thread_id &&
                         handled.raise_address == handled.address && !handled.raise_stack.empty();
  ScanRequest request;
  if (from_copy) {
    request = RequestOver(handled.raise_stack.data(), handled.raise_stack.size(), handled.thread_id,
                          true, inside_ide);
  } else {
    request.stack_start = handled.stack_pointer;
    request.stack_end = handled.stack_top;
    request.thread_id = handled.thread_id;
    request.inside_ide = inside_ide;
  }
  request.first_address = handled.address;
  return request;
}

/// The stack of the thread that started (resumed) `thread_id`, as it was then.
void AppendCreatorStack(TOstrelStackList& list, const TOstrelThreadsList& snapshot, DWORD thread_id,
                        const ScanMemory& memory, AddressLookup lookup, bool inside_ide) {
  const int index = snapshot.FindById(thread_id);
  if (index < 0) return;
  const ThreadRecord& record = snapshot.Items(index);
  if (record.resumer_stack.empty() || record.resumer_id == 0) return;
  ScanStackForCalls(list,
                    RequestOver(record.resumer_stack.data(), record.resumer_stack.size(),
                                record.resumer_id, false, inside_ide),
                    memory, lookup);
}

}  // namespace

TOstrelStackList BuildHandlingCallStacks(const HandledThread& handled,
                                         const std::vector<ThreadCapture>& captures,
                                         const TOstrelThreadsList& snapshot,
                                         const ScanMemory& memory, AddressLookup lookup,
                                         bool inside_ide) {
  TOstrelStackList list = BuildCallStack(HandledRequest(handled, inside_ide), memory, lookup);
  AppendCreatorStack(list, snapshot, handled.thread_id, memory, lookup, inside_ide);
  for (const ThreadCapture& capture : captures) {
    if (capture.thread_id == handled.thread_id) continue;
    ScanRequest live = RequestOver(capture.stack.data(), capture.stack.size(), capture.thread_id,
                                   true, inside_ide);
    if (capture.context.ContextFlags != 0)
      live.first_address = reinterpret_cast<const void*>(capture.context.Eip);
    ScanStackForCalls(list, live, memory, lookup);
    AppendCreatorStack(list, snapshot, capture.thread_id, memory, lookup, inside_ide);
  }
  return list;
}

ThreadFacts FactsOfThread(const TOstrelThreadsList& snapshot, std::uint32_t thread_id,
                          DWORD main_thread_id) {
  ThreadFacts facts;
  facts.main = thread_id == main_thread_id;
  const int index = snapshot.FindById(thread_id);
  if (index < 0) return facts;
  const ThreadRecord& record = snapshot.Items(index);
  facts.known = record.priority != ThreadRecord::kPriorityUnknown;
  facts.priority = record.priority;
  if (record.thread_class) facts.class_name = ShortClassName(record.thread_class->name());
  return facts;
}
