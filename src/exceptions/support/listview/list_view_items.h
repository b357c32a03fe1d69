#pragma once

// The owner-drawn rows of the report dialogs' list views: group rows with a bold caption and a
// sign that opens or closes them, and ordinary rows with an icon and their column texts.

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <string>
#include <vector>

#include "exceptions/support/listview/grouped_rows.h"
#include "platform/runtime/gdi_handles.h"

/// The icons of ordinary rows, in the image list's order.
enum class RowIcon : int { None = -1, Library = 0, Package = 1, Program = 2, Source = 3 };

class TListViewItems {
 public:
  /// For a list view in report view with LVS_OWNERDRAWFIXED, whose columns are inserted before
  /// the first row is added. Loads the icons from the module's resources.
  explicit TListViewItems(HWND list_view);
  ~TListViewItems();
  TListViewItems(const TListViewItems&) = delete;
  TListViewItems& operator=(const TListViewItems&) = delete;

  void AddRow(std::vector<std::string> texts, std::string caption, bool group,
              std::uint8_t top_group, RowIcon icon);
  /// Opens or closes the group of the item; with `sign_only`, only when `point` (in the list
  /// view's client coordinates) lies on its sign.
  void ToggleGroup(int item, POINT point, bool sign_only);
  /// Draws one item for WM_DRAWITEM.
  void CustomDraw(const DRAWITEMSTRUCT& draw);
  /// Forgets every row; the list view's items stay.
  void Clear();

  const GroupedRows& Rows() const { return rows_; }

 private:
  enum Brush { kSelected, kUnselected, kFocused, kUnfocused, kGroupBand, kRowLine, kBrushCount };
  static constexpr size_t kMaxColumns = 16;

  /// A length given for a 96-DPI screen, on this one.
  int Px(int length) const;
  void PrepareFonts();
  void AddToView(size_t row, int index);
  size_t RowOfItem(int item) const;
  RECT ItemBounds(int item) const;
  void DrawGroupRow(const DRAWITEMSTRUCT& draw, const ListRow& row, RECT r);
  void DrawOrdinaryRow(const DRAWITEMSTRUCT& draw, const ListRow& row, RECT r, int indent);

  HWND list_view_;
  std::array<UniqueBrush, kBrushCount> brushes_;
  UniqueFont bold_font_;
  std::array<UniqueBitmap, 4> icons_;
  UniqueBitmap plus_;
  UniqueBitmap minus_;
  HIMAGELIST images_ = nullptr;
  std::array<UINT, kMaxColumns> alignment_{};
  int column_count_ = 0;
  int step_ = 0;
  int dpi_;
  int icon_side_;
  int sign_side_;
  // Where the system puts an item's drawing rectangle, from the left of its bounds: the sign is
  // hit where it was drawn.
  int drawn_left_ = 0;
  bool prepared_ = false;
  GroupedRows rows_;
};

/// Draws the bitmap with its top-left pixel's colour left out.
void DrawMaskedBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height);

/// A bitmap of the module's resources at the size that its 96-DPI size has on a screen of `dpi`:
/// the one drawn for the nearest scale at or above the screen's, fitted to the size when it
/// differs. A `keyed` bitmap keeps its corner's colour unblended, for DrawMaskedBitmap.
UniqueBitmap LoadScaledBitmap(const char* name, int dpi, bool keyed);
