#include "exceptions/core/handling/module_options_ex.h"

#include <cstring>

#include "exceptions/core/handling/freeze_watch.h"
#include "exceptions/core/handling/library_state.h"
#include "platform/runtime/module.h"
#include "platform/runtime/stream.h"

namespace {

bool IsCurrentOptions(const TOstrelModuleOptionsEx* options) {
  const LibraryState& library = Library();
  return library.active && library.options.get() == options;
}

void FollowSwitches(const TOstrelModuleOptions& options) {
  if (options.HandlerActive() && options.Settings().FreezeActive) {
    StartFreezeWatch();
  } else {
    StopFreezeWatch();
  }
}

}  // namespace

void TOstrelModuleOptionsEx::NotifyChange() {
  TOstrelModuleOptions::NotifyChange();
  TMemoryStream stream;
  stream.WriteValue(kModuleBlockFilled);
  SaveToStream(stream);
  const std::string& bytes = stream.Bytes();

  SharedBlock& block = Library().module_block;
  block.Close();
  block = OpenSharedBlock(OwnModule(), kModuleBlockName, bytes.size());
  // A block that another holder keeps open keeps its old size; a longer stream does not fit.
  if (block && block.Size() >= bytes.size()) {
    std::memcpy(block.Data(), bytes.data(), bytes.size());
  } else if (block) {
    static_cast<unsigned char*>(block.Data())[0] = 0;  // not filled: readers find no options
  }
}

void TOstrelModuleOptionsEx::SetActive(bool active) {
  const bool changes = active != HandlerActive();
  TOstrelModuleOptions::SetActive(active);
  if (changes && IsCurrentOptions(this)) FollowSwitches(*this);
}

void TOstrelModuleOptionsEx::SetFreezeActive(bool active) {
  const bool changes = active != Settings().FreezeActive;
  TOstrelModuleOptions::SetFreezeActive(active);
  if (changes && IsCurrentOptions(this)) FollowSwitches(*this);
}
