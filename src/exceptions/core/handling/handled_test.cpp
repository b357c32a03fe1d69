#include "exceptions/core/handling/handled_test.h"

#include <vector>

#include "platform/runtime/boundary.h"
#include "platform/runtime/catcher.h"
#include "platform/runtime/thread.h"
#include "platform/runtime/units.h"

namespace {

const void* Address(auto function) {
  return reinterpret_cast<const void*>(function);
}

/// What the program does with an exception that `catcher` catches; null: nothing catches it.
SiteAnswer AnswerFor(const void* catcher) {
  if (!catcher) return {false, FrameKind::Ordinary};
  if (catcher == Address(TThread::ThreadProc)) return {false, FrameKind::ThreadLastChance};
  if (catcher == Address(SafeCall)) return {false, FrameKind::SafeCall};
  if (catcher == Address(RunOutermost) || catcher == Address(RunUnitStep)) {
    return {false, FrameKind::Ordinary};
  }
  return {true, FrameKind::Ordinary};
}

SiteAnswer Search(const HandledQuery& query, ExceptionSiteCache& cache, const SiteKey& key) {
  std::vector<SiteFrame> frames;
  frames.reserve(ExceptionSiteCache::kMostFrames);
  const void* const catcher =
      FindCatcher(query.object, query.stack_floor, [&](const void* const* slot) {
        frames.push_back({slot, *slot});
      });
  const SiteAnswer answer = AnswerFor(catcher);
  cache.Store(key, frames, answer);
  return answer;
}

}  // namespace

bool IsExceptionHandled(const HandledQuery& query, ExceptionSiteCache& cache,
                        FrameKind& frame_kind) {
  const SiteKey key{query.type, query.address, query.stack_pointer};
  const std::optional<SiteAnswer> known = cache.Find(key);
  const SiteAnswer answer = known ? *known : Search(query, cache, key);
  frame_kind = answer.frame_kind;
  if (query.secondary_module) {  // the main module decides, whatever the frames say
    frame_kind = FrameKind::Ordinary;
    return true;
  }
  return answer.handled;
}
