#pragma once

#include <windows.h>

#include <atomic>

#include "platform/runtime/handles.h"
#include "platform/runtime/object.h"

/// A thread whose work is a derived class's Execute. It does not run before Resume.
///
/// Unless it frees itself, its owner must call WaitFor before destroying it.
class TThread : public TObject {
 public:
  /// Starts the thread, once. Throws EOSError when the system refuses.
  void Resume();

  /// Asks Execute to end; Execute polls Terminated.
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  /// Returns once the thread has ended; at once if it never started. Handles no messages.
  void WaitFor() const;

  /// Both are set before Resume. A thread that frees itself must come from `new`, and belongs to
  /// itself from a successful Resume on.
  void SetPriority(int priority) { priority_ = priority; }
  void SetFreeOnTerminate(bool free) { free_on_terminate_ = free; }

  HANDLE Handle() const { return handle_.get(); }
  DWORD ThreadId() const { return id_; }

  /// The start routine of every such thread, and its last-chance frame: an exception that leaves
  /// Execute ends the thread silently.
  static DWORD WINAPI ThreadProc(void* thread);

  /// The index of Execute in a derived class's table of virtual operations.
  static int ExecuteSlot();

 protected:
  virtual void Execute() = 0;

 private:
  UniqueHandle handle_;
  DWORD id_ = 0;
  int priority_ = THREAD_PRIORITY_NORMAL;
  bool free_on_terminate_ = false;
  std::atomic<bool> terminated_ = false;
};
