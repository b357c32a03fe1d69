#include "logger/log_lines.h"

#include <algorithm>
#include <cstring>

#include "logger/line_layout.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::size_t kLongestLine = 0xFFFF;

/// The length of the line as shown, without making it.
int LaidOutLength(std::string_view line, int width) {
  const std::size_t tab = line.find('\t');
  const int length = static_cast<int>(line.size());
  if (width == 0 || tab == std::string_view::npos) return length;
  const int position = static_cast<int>(tab) + 1;
  const int after = length - position;
  if (position <= width) return width + after;
  return std::max(width - 1, 0) + 1 + after;
}

}  // namespace

bool LogLines::Add(std::string_view line, int tab_width) {
  return Add(line, tab_width, kNoticeRoom);
}

bool LogLines::AddNotice(std::string_view line, int tab_width) {
  return Add(line, tab_width, 0);
}

bool LogLines::Add(std::string_view line, int tab_width, int room) {
  line = line.substr(0, kLongestLine);
  tab_width = std::clamp(tab_width, 0, kMaxTabColumn);
  const int shown = LaidOutLength(line, tab_width);
  if (shown + kLineBreak > limit_ - room - char_count_) return false;
  lines_.push_back({Store(line), char_count_, static_cast<std::uint16_t>(line.size()),
                    static_cast<std::uint16_t>(tab_width)});
  char_count_ += shown + kLineBreak;
  longest_ = std::max(longest_, shown);
  return true;
}

std::uint32_t LogLines::Store(std::string_view line) {
  if (kBlockSize - used_in_last_block_ < line.size()) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
    used_in_last_block_ = 0;
  }
  const std::size_t offset = used_in_last_block_;
  std::memcpy(blocks_.back().get() + offset, line.data(), line.size());
  used_in_last_block_ += line.size();
  return static_cast<std::uint32_t>((blocks_.size() - 1) << kOffsetBits | offset);
}

void LogLines::Clear() {
  std::vector<Line>().swap(lines_);
  blocks_.clear();
  used_in_last_block_ = kBlockSize;
  char_count_ = 0;
  longest_ = 0;
}

void LogLines::SetLimit(int limit) {
  limit_ = limit <= 0 ? kDefaultLimit : std::min(limit, kDefaultLimit);
}

std::string_view LogLines::RawView(int line) const {
  const Line& entry = lines_[line];
  const char* block = blocks_[entry.stored >> kOffsetBits].get();
  return {block + (entry.stored & (kBlockSize - 1)), entry.length};
}

std::string LogLines::Raw(int line) const {
  return std::string(RawView(line));
}

std::string LogLines::Shown(int line) const {
  const int width = lines_[line].tab_width;
  return width == 0 ? Raw(line) : ExpandLine(RawView(line), 0, width);
}

int LogLines::ShownLength(int line) const {
  const int next = line + 1 < Count() ? lines_[line + 1].start : char_count_;
  return next - lines_[line].start - kLineBreak;
}

int LogLines::LineOf(int position) const {
  if (lines_.empty()) return 0;
  const auto after =
      std::upper_bound(lines_.begin(), lines_.end(), position,
                       [](int wanted, const Line& line) { return wanted < line.start; });
  return std::max(static_cast<int>(after - lines_.begin()) - 1, 0);
}

std::string LogLines::Text(int from, int to) const {
  from = std::clamp(from, 0, char_count_);
  to = std::clamp(to, from, char_count_);
  std::string text;
  text.reserve(static_cast<std::size_t>(to - from));
  for (int line = LineOf(from); line < Count() && LineStart(line) < to; ++line) {
    const std::string shown = Shown(line) + kCrLf;
    const int start = LineStart(line);
    const int first = std::max(from - start, 0);
    const int last = std::min(to - start, static_cast<int>(shown.size()));
    text.append(shown, first, last - first);
  }
  return text;
}

int LogLines::Find(std::string_view wanted, int from) const {
  if (wanted.empty() || from < 0 || from >= char_count_) return -1;
  for (int line = LineOf(from); line < Count(); ++line) {
    const std::string shown = Shown(line);
    const int start = LineStart(line);
    const std::size_t found =
        FindText(shown, wanted, static_cast<std::size_t>(std::max(from - start, 0)));
    if (found != std::string::npos) return start + static_cast<int>(found);
  }
  return -1;
}
