#pragma once

// The lines of the log window. Each is kept as it arrived, with the tab column it is shown at, and
// laid out only when it is read; the characters go into large blocks that are never moved, so
// adding a line costs the same however many the window holds.
//
// Positions count as in the shown text: every line laid out and followed by CR LF.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LogLines {
 public:
  /// What the window holds by default: far below what a 32-bit process can address.
  static constexpr int kDefaultLimit = 512 * 1024 * 1024;
  static constexpr int kLineBreak = 2;

  /// Room kept below the limit for the one line that says the window is full.
  static constexpr int kNoticeRoom = 512;

  /// Adds a last line shown with its message in column `tab_width` + 1, or as it came with a
  /// `tab_width` of 0. A line that would take the shown text within kNoticeRoom of the limit is
  /// refused whole: false.
  bool Add(std::string_view line, int tab_width);
  /// The same, up to the limit itself.
  bool AddNotice(std::string_view line, int tab_width);
  void Clear();

  int Count() const { return static_cast<int>(lines_.size()); }
  /// Characters of the shown text, line breaks included.
  int CharCount() const { return char_count_; }
  int Limit() const { return limit_; }
  /// At most kDefaultLimit; 0 or less gives it. Lines already held stay.
  void SetLimit(int limit);

  /// The line as it arrived.
  std::string Raw(int line) const;
  /// The line laid out for the window.
  std::string Shown(int line) const;
  int ShownLength(int line) const;
  int LineStart(int line) const { return lines_[line].start; }
  /// The line that holds `position`; a line break belongs to the line before it. The end of the
  /// text belongs to the last line.
  int LineOf(int position) const;
  /// The longest shown line's length.
  int LongestLine() const { return longest_; }

  /// The shown text from `from` to `to`, line breaks included.
  std::string Text(int from, int to) const;
  std::string Text() const { return Text(0, char_count_); }

  /// The first position at or after `from` where `wanted` stands, the letters a to z matching
  /// their capitals; -1 when there is none.
  int Find(std::string_view wanted, int from) const;

 private:
  struct Line {
    std::uint32_t stored;  // block number in the high bits, offset in the low ones
    std::int32_t start;    // position in the shown text
    std::uint16_t length;
    std::uint16_t tab_width;
  };
  static constexpr int kOffsetBits = 20;
  static constexpr std::size_t kBlockSize = std::size_t{1} << kOffsetBits;

  bool Add(std::string_view line, int tab_width, int room);
  std::string_view RawView(int line) const;
  std::uint32_t Store(std::string_view line);

  std::vector<Line> lines_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_in_last_block_ = kBlockSize;
  int char_count_ = 0;
  int longest_ = 0;
  int limit_ = kDefaultLimit;
};
