#include "exceptions/core/handling/library_state.h"

#include "exceptions/core/handling/handling.h"
#include "platform/runtime/exception.h"

namespace {

constexpr char kNotActive[] =
    "\r\nCannot use 'CurrentOstrelLogOptions' function without activate OstrelLog.\r\n"
    "To activate OstrelLog use the new IDE \"Project/OstrelLog Options...\" menu.";
constexpr char kSource[] = "RavazovovIvi";
constexpr unsigned kInactiveLine = 11577;
constexpr unsigned kNoOptionsLine = 11579;

}  // namespace

LibraryState& Library() {
  static auto* const state = new LibraryState;
  return *state;
}

bool LibraryActive() {
  return Library().active;
}

TOstrelModuleOptionsEx& CurrentOstrelLogOptions() {
  LibraryState& library = Library();
  Assert(library.active, kNotActive, kSource, kInactiveLine);
  Assert(library.options != nullptr, kNotActive, kSource, kNoOptionsLine);
  return *library.options;
}

void RequestTermination(TerminateOperation operation) {
  LibraryState& library = Library();
  if (!library.active) return;
  library.terminate_requested = true;
  if (Handling* const handling = HandlingInProgress()) {
    handling->options.SetTerminateAction(operation);
  } else {
    CurrentOstrelLogOptions().SetTerminateAction(operation);
  }
}
