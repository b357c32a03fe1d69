#include "exceptions/core/util/thread_state.h"

namespace {

thread_local LibraryThreadState state;

}  // namespace

LibraryThreadState& CurrentThreadState() {
  return state;
}
