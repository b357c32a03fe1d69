#include "logger/screen_batch.h"

#include "logger/log_window.h"
#include "platform/gui/status_bar.h"
#include "platform/gui/timer.h"

namespace {

constexpr UINT kBatchMs = 50;

}  // namespace

ScreenBatch::ScreenBatch(TComponent* owner, TStatusBar& status_bar, TLogWindow& log_window,
                         std::vector<std::string> panel_texts)
    : status_bar_(status_bar),
      log_window_(log_window),
      timer_(new TTimer(owner)),
      texts_(std::move(panel_texts)),
      changed_(texts_.size()) {
  timer_->SetEnabled(false);
  timer_->SetInterval(kBatchMs);
  timer_->OnTimer = [this](TObject*) { Flush(); };
}

void ScreenBatch::SetPanel(int panel, std::string_view text) {
  texts_[panel] = text;
  changed_[panel] = true;
  Schedule();
}

void ScreenBatch::SetPanelNow(int panel, std::string_view text) {
  texts_[panel] = text;
  changed_[panel] = false;
  status_bar_.SetPanelText(panel, texts_[panel]);
  status_bar_.Update();
}

void ScreenBatch::LinesAdded() {
  Schedule();
}

void ScreenBatch::Schedule() {
  if (!timer_->Enabled()) timer_->SetEnabled(true);
}

void ScreenBatch::Flush() {
  timer_->SetEnabled(false);
  log_window_.Refresh();
  for (std::size_t panel = 0; panel < changed_.size(); ++panel) {
    if (!changed_[panel]) continue;
    changed_[panel] = false;
    status_bar_.SetPanelText(static_cast<int>(panel), texts_[panel]);
  }
}
