#pragma once

#include <string>
#include <string_view>

/// Lays out the sectioned part of a report: titled sections of numbered fields whose colons line up
/// within each section, a dashed rule under each title as wide as the section, and multi-line
/// values continued under the value column. The report log finds fields again by their numbers, so
/// this layout is a stored format.
class TLogItem {
 public:
  /// The first title gets the number `first_section + 1`.
  explicit TLogItem(int first_section);

  void Reset();

  /// Starts the next section.
  void AddHeader(std::string_view title);

  /// Takes the next field number even when the field is not shown, so that a field keeps its
  /// number whatever is shown. Line breaks of any kind in the value continue it on further lines.
  void AddField(std::string_view name, std::string_view value, bool show);

  /// The finished text, every line ending in CR LF; a section without shown fields is left out.
  /// Empty while there is no title. The builder can go on after it.
  std::string GetText() const;

 private:
  std::string text_;
  int section_ = 0;
  int field_ = 0;
  int first_section_;
};
