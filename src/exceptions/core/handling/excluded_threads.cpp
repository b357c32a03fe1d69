#include "exceptions/core/handling/excluded_threads.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/runtime/critical_section.h"

namespace {

// Made on first use, and never freed: a raise may ask at any time, even during shut-down.
struct ExcludedThreads {
  TCriticalSection lock;
  std::vector<DWORD> ids;
};

ExcludedThreads& Excluded() {
  static auto* const excluded = new ExcludedThreads;
  return *excluded;
}

}  // namespace

void ExcludeThread(DWORD thread_id) {
  ExcludedThreads& excluded = Excluded();
  const std::scoped_lock locked(excluded.lock);
  if (std::ranges::find(excluded.ids, thread_id) == excluded.ids.end()) {
    excluded.ids.push_back(thread_id);
  }
}

void IncludeThread(DWORD thread_id) {
  ExcludedThreads& excluded = Excluded();
  const std::scoped_lock locked(excluded.lock);
  std::erase(excluded.ids, thread_id);
}

bool IsThreadIncluded(DWORD thread_id) {
  ExcludedThreads& excluded = Excluded();
  const std::scoped_lock locked(excluded.lock);
  return std::ranges::find(excluded.ids, thread_id) == excluded.ids.end();
}
