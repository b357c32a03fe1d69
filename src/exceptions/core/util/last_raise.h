#pragma once

// The last exception that the raise interception saw.
//
// The object is kept only as a mark: once its exception is over, it is freed, so LastRaise gives
// it out only while it still belongs to an exception that is in flight or being caught.

struct LastRaise {
  void* object = nullptr;
  const void* address = nullptr;
  bool program_raised = false;
};

/// Notes a raise. The address and object that are kept for good change only to values that are
/// not null; the handling's clean-up passes nulls to forget the current raise.
void RememberRaise(void* object, const void* address, bool program_raised);

/// The latest raise, its object null when that object is no longer alive for the calling thread.
LastRaise CurrentRaise();

/// The last address that was not null, and its object on the same terms as above.
LastRaise LastKnownRaise();

/// Whether `object` belongs to an exception that the calling thread is throwing or catching.
bool IsLiveException(const void* object);
