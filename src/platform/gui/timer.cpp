#include "platform/gui/timer.h"

#include <map>

#include "platform/gui/application.h"
#include "platform/runtime/boundary.h"

namespace {

std::map<UINT_PTR, TTimer*>& Timers() {
  static auto* const timers = new std::map<UINT_PTR, TTimer*>;
  return *timers;
}

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  Update();
}

TTimer::~TTimer() {
  enabled_ = false;
  Update();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Update();
}

void TTimer::SetInterval(UINT interval) {
  interval_ = interval;
  Update();
}

void TTimer::Update() {
  if (id_) {
    KillTimer(nullptr, id_);
    Timers().erase(id_);
    id_ = 0;
  }
  if (enabled_ && interval_ > 0) {
    id_ = SetTimer(nullptr, 0, interval_, Tick);
    if (id_) Timers()[id_] = this;
  }
}

void CALLBACK TTimer::Tick(HWND, UINT, UINT_PTR id, DWORD) {
  const auto timer = Timers().find(id);
  if (timer == Timers().end()) return;
  TTimer* const self = timer->second;
  if (!self->OnTimer) return;
  RunGuarded([self] { self->OnTimer(self); }, [self] { Application().HandleException(self); });
}
