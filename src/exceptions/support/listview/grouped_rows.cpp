#include "exceptions/support/listview/grouped_rows.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/screen_dpi.h"

namespace {

constexpr int kIndentLevel = 2;  // rows below a group that is itself in a group
constexpr int kSignLeft = 2;
constexpr int kSignRight = 12;
constexpr int kSignTop = 2;
constexpr int kSignBottom = 12;

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

size_t GroupedRows::Add(std::vector<std::string> texts, std::string caption, bool group,
                        std::uint8_t top_group, int image) {
  ListRow row;
  row.texts = std::move(texts);
  row.image = image;
  row.group = group;
  row.top_group = top_group;
  row.separator = !group && std::all_of(row.texts.begin(), row.texts.end(), IsBlank);
  if (group) ++level_;
  if (row.separator) level_ = 0;
  if (!row.separator && level_ >= kIndentLevel) {
    row.indented = true;
    if (!row.texts.empty()) row.texts[0].insert(0, indent_blanks_);
  }
  row.caption = std::move(caption);
  row.parent = last_parent_;
  const size_t index = rows_.size();
  last_parent_ = row.separator ? -1 : static_cast<int>(index);
  rows_.push_back(std::move(row));
  return index;
}

void GroupedRows::Clear() {
  rows_.clear();
  level_ = 0;
  last_parent_ = -1;
}

std::vector<RowViewChange> GroupedRows::Toggle(size_t group_row, size_t view_index) {
  std::vector<RowViewChange> changes;
  if (group_row >= rows_.size() || !rows_[group_row].group) return changes;
  const bool show = rows_[group_row].expanded = !rows_[group_row].expanded;
  size_t next_item = view_index + 1;
  for (size_t i = group_row + 1; i < rows_.size() && !rows_[i].separator; ++i) {
    ListRow& row = rows_[i];
    const bool was_visible = std::exchange(row.visible, show);
    if (show) {
      if (!was_visible) changes.push_back({RowViewChange::Kind::Insert, next_item, i});
      ++next_item;
      if (row.group && !row.expanded) break;  // its rows stay hidden
    } else if (was_visible) {
      changes.push_back({RowViewChange::Kind::Delete, next_item, i});
    }
  }
  return changes;
}

bool GroupedRows::HitsGroupSign(const ListRow& row, size_t view_index, int step, int x, int y,
                                int dpi) {
  // The sign is drawn where the caption is: sub-groups one step to the right. Its frame covers
  // the standard pixels from the first to the last, both included.
  const int s = CaptionLook(row, view_index).shifted ? step : 0;
  const auto first = [dpi](int length) { return Scaled(length, dpi); };
  const auto last = [dpi](int length) { return Scaled(length + 1, dpi) - 1; };
  return x >= s + first(kSignLeft) && x <= s + last(kSignRight) && y >= first(kSignTop) &&
         y <= last(kSignBottom);
}

GroupCaptionLook GroupedRows::CaptionLook(const ListRow& row, size_t view_index) {
  if (view_index == 0) return {kFirstGroupColour, false};
  if (row.top_group == 0) return {kSubGroupColour, true};
  return {kTopGroupColour, false};
}
