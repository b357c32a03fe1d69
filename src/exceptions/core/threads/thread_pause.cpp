#include "exceptions/core/threads/thread_pause.h"

#include "platform/runtime/module.h"

namespace {

constexpr DWORD kSuspendFailed = static_cast<DWORD>(-1);
constexpr ULONG kWaitForLoaderLock = 0;
constexpr int kSpareHeaps = 4;  // for heaps made while the list is taken

using LockLoaderRoutine = LONG NTAPI(ULONG flags, ULONG* state, ULONG_PTR* cookie);
using UnlockLoaderRoutine = LONG NTAPI(ULONG flags, ULONG_PTR cookie);

struct LoaderLockRoutines {
  LockLoaderRoutine* lock;
  UnlockLoaderRoutine* unlock;
};

const LoaderLockRoutines& LoaderLock() {
  static const LoaderLockRoutines routines = [] {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return LoaderLockRoutines{FindExport<LockLoaderRoutine>(ntdll, "LdrLockLoaderLock"),
                              FindExport<UnlockLoaderRoutine>(ntdll, "LdrUnlockLoaderLock")};
  }();
  return routines;
}

std::vector<HANDLE> ProcessHeaps() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + kSpareHeaps);
  for (;;) {
    const DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    if (count <= heaps.size()) {
      heaps.resize(count);
      return heaps;
    }
    heaps.resize(count + kSpareHeaps);
  }
}

/// The loader's lock and the heaps' locks, held for a scope. Taking them allocates nothing.
class HeldProcessLocks {
 public:
  explicit HeldProcessLocks(std::vector<HANDLE>& heaps) : heaps_(heaps) {
    const LoaderLockRoutines& loader = LoaderLock();
    loader_held_ = loader.lock && loader.unlock &&
                   loader.lock(kWaitForLoaderLock, nullptr, &loader_cookie_) >= 0;
    for (HANDLE& heap : heaps_) {
      if (!HeapLock(heap)) heap = nullptr;
    }
  }
  HeldProcessLocks(const HeldProcessLocks&) = delete;
  HeldProcessLocks& operator=(const HeldProcessLocks&) = delete;
  ~HeldProcessLocks() {
    for (auto heap = heaps_.rbegin(); heap != heaps_.rend(); ++heap) {
      if (*heap) HeapUnlock(*heap);
    }
    if (loader_held_) LoaderLock().unlock(0, loader_cookie_);
  }

 private:
  std::vector<HANDLE>& heaps_;
  bool loader_held_ = false;
  ULONG_PTR loader_cookie_ = 0;
};

/// A thread goes on for a moment after SuspendThread has returned; reading its context waits
/// until it stands still.
void WaitUntilStill(HANDLE thread) {
  CONTEXT context{};
  context.ContextFlags = CONTEXT_CONTROL;
  GetThreadContext(thread, &context);
}

}  // namespace

void SuspendOutsideProcessLocks(TReadWriteLock& registry, std::span<const HANDLE> threads,
                                std::vector<HANDLE>& suspended) {
  std::vector<HANDLE> heaps = ProcessHeaps();
  const WriteLocked writing(registry);
  const HeldProcessLocks held(heaps);
  for (const HANDLE thread : threads) {
    if (SuspendThread(thread) == kSuspendFailed) continue;
    WaitUntilStill(thread);
    suspended.push_back(thread);
  }
}

void PrepareProcessLocks() {
  LoaderLock();
}
