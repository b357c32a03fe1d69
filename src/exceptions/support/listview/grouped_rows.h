#pragma once

// The rows of a grouped list view apart from the window: which rows there are, which are shown,
// and how the shown items change when a group opens or closes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ListRow {
  std::vector<std::string> texts;  // one per column
  std::string caption;             // of a group row
  int image = -1;                  // row icon, or -1 for none
  bool indented = false;           // drawn one step to the right
  std::uint8_t top_group = 0;      // of a group row: 0 makes it a sub-group
  bool group = false;
  bool expanded = true;
  bool separator = false;  // every text blank: ends the groups before it
  bool visible = true;     // it is an item of the list view
  int parent = -1;         // the row last added before it that was no separator; -1: none
};

/// A change of the list view's items; applied in order, each index counts the items at that time.
struct RowViewChange {
  enum class Kind { Insert, Delete };
  Kind kind;
  size_t view_index;
  size_t row;
};

struct GroupCaptionLook {
  std::uint32_t colour;  // COLORREF
  bool shifted;          // one step to the right
};

inline constexpr std::uint32_t kFirstGroupColour = 0x000080;
inline constexpr std::uint32_t kTopGroupColour = 0x800000;
inline constexpr std::uint32_t kSubGroupColour = 0x606060;

class GroupedRows {
 public:
  /// The blanks put before the first text of an indented row.
  void SetIndentBlanks(std::string blanks) { indent_blanks_ = std::move(blanks); }

  /// Appends a row, shown at the end of the list view; returns its index.
  size_t Add(std::vector<std::string> texts, std::string caption, bool group,
             std::uint8_t top_group, int image);
  void Clear();

  size_t Count() const { return rows_.size(); }
  const ListRow& Row(size_t index) const { return rows_.at(index); }

  /// Opens or closes the group row `row`, shown as item `view_index`, and returns how the list
  /// view's items change. Nothing for a row that is no group.
  std::vector<RowViewChange> Toggle(size_t row, size_t view_index);

  /// Whether a point, relative to the item rectangle of row shown as item `view_index`, lies on
  /// the drawn sign of a group row, on a screen of `dpi` pixels to the inch.
  static bool HitsGroupSign(const ListRow& row, size_t view_index, int step, int x, int y, int dpi);
  /// How the caption of a group row shown as item `view_index` is drawn.
  static GroupCaptionLook CaptionLook(const ListRow& row, size_t view_index);

 private:
  std::vector<ListRow> rows_;
  std::string indent_blanks_;
  int level_ = 0;
  int last_parent_ = -1;
};
