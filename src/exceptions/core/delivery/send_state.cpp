#include "exceptions/core/delivery/send_state.h"

#include <algorithm>
#include <optional>

#include "exceptions/core/delivery/attachment_names.h"
#include "exceptions/core/delivery/library_warning.h"
#include "platform/runtime/text.h"

std::string TravelName(const SendState& state, const std::string& path) {
  const bool stamped = state.Settings().SendOptions.Has(SendOption::TimeStampAttachments);
  return AttachmentName(path, stamped ? std::optional(state.job.exception_time) : std::nullopt);
}

std::vector<TravelFile> TravelFiles(const SendState& state, const std::vector<std::string>& paths) {
  std::vector<TravelFile> files;
  for (const std::string& path : paths) files.push_back({path, TravelName(state, path)});
  return files;
}

void OpenSendProgress(SendState& state) {
  if (state.progress_open || !state.Settings().SendOptions.Has(SendOption::ShowProgress)) return;
  state.progress_open = state.Events().OpenProgress();
  if (state.progress_open) NoteSendDialogOpened();
}

void CloseSendProgress(SendState& state) {
  if (!state.progress_open) return;
  state.Events().CloseProgress();
  state.progress_open = false;
  NoteSendDialogClosed();
}

void ShowSendStatus(SendState& state, const std::string& text) {
  if (state.progress_open) state.Events().ShowStatus(text);
}

void ShowSendProgressText(SendState& state, const std::string& text) {
  ShowSendStatus(state,
                 Format("%s %d/%d: ", state.Settings().Text(TextId::SendMessageLabel).c_str(),
                        state.recipient, state.recipient_count) +
                     text);
}

void SetSendProgress(SendState& state, int percent) {
  if (state.progress_open) state.Events().SetPosition(percent);
}

void SetRecipientProgress(SendState& state, long long done, long long total) {
  constexpr long long kWhole = 100;
  const long long parts = std::max(state.recipient_count, 1);
  const long long part = std::clamp<long long>(state.recipient, 1, parts) - 1;
  const long long steps = std::max(total, 1LL);
  const long long percent =
      (part * steps + std::clamp(done, 0LL, steps)) * kWhole / (parts * steps);
  SetSendProgress(state, static_cast<int>(percent));
}
