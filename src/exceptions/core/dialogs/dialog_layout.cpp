#include "exceptions/core/dialogs/dialog_layout.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr int kMinimumButtonWidth = 75;
constexpr int kMessageRoom = 640;  // the widest compact dialog
constexpr int kTextMargin = 16;
constexpr int kFrameMargin = 58;  // the icon left of the message and the margins
constexpr int kMinimumDialogWidth = 250;
constexpr int kHeightInBaseDialog = 39;  // message height that the base size holds
constexpr int kBaseDialogHeight = 86;    // buttons and margins
constexpr int kTallExtraHeight = 34;
constexpr int kShortExtraHeight = 20;

}  // namespace

bool PresentPages::Has(DialogPage page) const {
  switch (page) {
    case DialogPage::Modules:
      return modules;
    case DialogPage::Cpu:
      return cpu;
    case DialogPage::Other:
      return other;
    default:
      return true;
  }
}

DialogPage PageOfTab(int tab, const PresentPages& pages) {
  int page = 0;
  for (int seen = -1; page < kPageCount; ++page) {
    if (pages.Has(static_cast<DialogPage>(page)) && ++seen == tab) break;
  }
  return page < kPageCount ? static_cast<DialogPage>(page) : DialogPage::General;
}

int TabOfPage(DialogPage page, const PresentPages& pages) {
  int tab = 0;
  for (int p = 0; p < static_cast<int>(page); ++p) {
    if (pages.Has(static_cast<DialogPage>(p))) ++tab;
  }
  return tab;
}

DialogPage FirstPage(int first_tab, const PresentPages& pages) {
  const int page = first_tab & 0x7F;
  if (page >= kPageCount || !pages.Has(static_cast<DialogPage>(page))) return DialogPage::General;
  return static_cast<DialogPage>(page);
}

int ExtraHeight(bool send, bool screenshot, bool copy, bool link, int dpi) {
  if (!send && !screenshot && !copy && !link) return 0;
  if ((send && screenshot) || (copy && link)) return Scaled(kTallExtraHeight, dpi);
  return Scaled(kShortExtraHeight, dpi);
}

int ButtonWidth(const std::vector<std::string>& captions, TextWidth width, int dpi) {
  int widest = Scaled(kMinimumButtonWidth, dpi);
  for (const std::string& caption : captions) widest = std::max(widest, width(caption + "O"));
  return widest;
}

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  return lines;
}

std::string WithCrLfLineEnds(std::string_view text) {
  std::string joined;
  joined.reserve(text.size() + text.size() / 16);
  const std::vector<std::string_view> lines = TextLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += "\r\n";
    joined += lines[i];
  }
  return joined;
}

std::vector<int> NarrowedToBudget(std::vector<int> widths, const std::vector<int>& floors,
                                  int budget) {
  long long total = 0, room = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    total += widths[i];
    room += std::max(0, widths[i] - floors[i]);
  }
  const long long cut = std::min(total - budget, room);
  if (cut <= 0) return widths;
  long long taken = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    const long long share = std::max(0, widths[i] - floors[i]) * cut / room;
    widths[i] -= static_cast<int>(share);
    taken += share;
  }
  // What the rounding left, a pixel at a time from the columns that still have room.
  for (size_t i = 0; taken < cut; i = (i + 1) % widths.size()) {
    if (widths[i] > floors[i]) --widths[i], ++taken;
  }
  return widths;
}

CompactLayout CompactDialogLayout(std::string_view message, std::string_view check_line,
                                  const CompactMetrics& metrics, TextWidth width) {
  const auto px = [&](int length) { return Scaled(length, metrics.dpi); };
  const int frame = 2 * metrics.frame_width + px(kFrameMargin);
  const int room = px(kMessageRoom) - frame;
  std::vector<std::string_view> lines = TextLines(message);
  lines.push_back(check_line);
  CompactLayout layout;
  for (std::string_view line : lines) {
    const int w = width(line.empty() ? std::string_view(" ") : line);
    if (layout.text_width < w) layout.text_width = w + px(kTextMargin);
    if (room < w + px(kTextMargin)) {
      layout.text_height += ((w - room + px(kTextMargin)) / room + 1) * metrics.line_height;
      layout.text_width = room;
    }
    layout.text_height += metrics.line_height;
  }
  layout.dialog_width = std::max(layout.text_width + frame, px(kMinimumDialogWidth));
  const int fixed = 2 * metrics.frame_height + metrics.caption_height + px(kBaseDialogHeight);
  layout.dialog_height = std::max(layout.text_height - px(kHeightInBaseDialog), 0) + fixed;
  if (layout.dialog_height > metrics.max_dialog_height) {
    layout.dialog_height = std::max(metrics.max_dialog_height, fixed);
    layout.text_height = layout.dialog_height - fixed + px(kHeightInBaseDialog);
  }
  return layout;
}

int WrappedTextHeight(std::string_view text, int width, int line_height, TextWidth measure) {
  int height = 0;
  for (std::string_view line : TextLines(text)) {
    const int w = measure(line.empty() ? std::string_view(" ") : line);
    height += ((std::max(w, 1) - 1) / std::max(width, 1) + 1) * line_height;
  }
  return height;
}

DialogPlacement DefaultPlacement(int dpi) {
  DialogPlacement placement;
  placement.width = Scaled(placement.width, dpi);
  placement.height = Scaled(placement.height, dpi);
  return placement;
}

DialogPlacement LoadPlacementValues(int screen_width, int screen_height, int extra_height, int dpi,
                                    FunctionRef<int(const char* key, int fallback)> read) {
  DialogPlacement placement = DefaultPlacement(dpi);
  // The default size no larger than the screen; a stored one as the user left it.
  placement.width = read("Width", std::min(placement.width, screen_width));
  placement.height = read("Height", std::min(placement.height, screen_height - extra_height));
  placement.left = read("Left", (screen_width - placement.width) / 2);
  placement.top = read("Top", (screen_height - (placement.height + extra_height)) / 2);
  placement.state = read("WindowsState", placement.state);
  if (placement.state != 1 && placement.state != 3 && placement.state != 6) placement.state = 1;
  if (screen_height < placement.height + placement.top) {
    placement.top = screen_height - placement.height - extra_height;
  }
  if (screen_width < placement.left + placement.width) {
    placement.left = screen_width - placement.width;
  }
  placement.left = std::max(placement.left, 0);
  placement.top = std::max(placement.top, 0);
  return placement;
}

int SettingNumber(std::string_view text, int fallback) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return fallback;
  return value;
}
