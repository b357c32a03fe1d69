#include "exceptions/support/listview/list_view_items.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/runtime/module.h"
#include "platform/runtime/scope_exit.h"
#include "platform/runtime/screen_dpi.h"

namespace {

constexpr COLORREF kColours[] = {
    0xF1DACC,  // row background, selected
    0xFFFFFF,  // row background, not selected
    0xC56A31,  // focus frame, list view focused
    0xE2B598,  // focus frame, otherwise
    0xE0A47B,  // band under a group row
    0xC2CBCE,  // line under an ordinary row
};
constexpr COLORREF kTextColour = 0x000000;
constexpr const char* kIconNames[] = {"OL_DLL", "OL_BPL", "OL_VCL", "OL_PAS"};
constexpr int kIconSize = 16;
constexpr int kSignSize = 13;
constexpr int kMinimumStep = 14;
constexpr int kBoldWeight = 700;
constexpr int kCaptionLeft = 15;
constexpr int kFirstTextLeft = 20;
constexpr int kTextMargin = 6;
constexpr int kFirstTextRightMargin = 2;
constexpr int kRowLeft = 2;     // where a row's background, icon and frame begin
constexpr int kSignOffset = 1;  // of the sign from the item's corner
constexpr int kBandHeight = 2;  // under a group row
constexpr int kLineHeight = 1;  // under an ordinary row, and of the focus frame
constexpr int kCaptionBottom = 1;
// The scales, in per cent, that the module's bitmaps are drawn at besides 100 %: "OL_PLUS_150".
constexpr int kBitmapScales[] = {125, 150, 175, 200, 250, 300};
// Unclipped: a glyph such as "x" may reach past its advance, and a right-aligned cell would lose
// its last pixels. The ellipsis still keeps a long text inside its cell's margins.
constexpr UINT kTextFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;

SIZE SizeOf(HBITMAP bitmap) {
  BITMAP description{};
  GetObjectA(bitmap, sizeof description, &description);
  return {description.bmWidth, description.bmHeight};
}

/// The scale drawn for a screen of more pixels to the inch than a standard one: the smallest at
/// or above the screen's, the largest beyond them all.
int DrawnScale(int dpi) {
  for (const int percent : kBitmapScales) {
    if (percent * kDesignDpi >= dpi * 100) return percent;
  }
  return std::end(kBitmapScales)[-1];
}

UINT AlignmentOf(int format) {
  switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
      return DT_RIGHT;
    case LVCFMT_CENTER:
      return DT_CENTER;
    default:
      return DT_LEFT;
  }
}

void FillFrom(HDC dc, RECT r, int left, HBRUSH brush) {
  r.left = left;
  FillRect(dc, &r, brush);
}

}  // namespace

void DrawMaskedBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height) {
  if (!bitmap) return;
  UniqueDc source(CreateCompatibleDC(dc));
  UniqueDc mask_dc(CreateCompatibleDC(dc));
  UniqueDc result_dc(CreateCompatibleDC(dc));
  Selection with_bitmap(source.get(), bitmap);
  UniqueBitmap mask(CreateBitmap(width, height, 1, 1, nullptr));
  UniqueBitmap result(CreateCompatibleBitmap(dc, width, height));
  Selection with_mask(mask_dc.get(), mask.get());
  Selection with_result(result_dc.get(), result.get());
  // The mask is white where the bitmap shows its transparent colour.
  const COLORREF clear = GetPixel(source.get(), 0, 0);
  const COLORREF previous_background = SetBkColor(source.get(), clear);
  BitBlt(mask_dc.get(), 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
  SetBkColor(source.get(), previous_background);
  BitBlt(result_dc.get(), 0, 0, width, height, dc, x, y, SRCCOPY);
  BitBlt(result_dc.get(), 0, 0, width, height, mask_dc.get(), 0, 0, SRCAND);
  // The bitmap with its transparent parts black, without changing the bitmap itself.
  UniqueDc picture_dc(CreateCompatibleDC(dc));
  UniqueBitmap picture(CreateCompatibleBitmap(dc, width, height));
  Selection with_picture(picture_dc.get(), picture.get());
  BitBlt(picture_dc.get(), 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
  BitBlt(picture_dc.get(), 0, 0, width, height, mask_dc.get(), 0, 0, 0x00220326);  // DSna
  BitBlt(result_dc.get(), 0, 0, width, height, picture_dc.get(), 0, 0, SRCPAINT);
  BitBlt(dc, x, y, width, height, result_dc.get(), 0, 0, SRCCOPY);
}

UniqueBitmap LoadScaledBitmap(const char* name, int dpi, bool keyed) {
  UniqueBitmap standard(LoadBitmapA(OwnModule(), name));
  if (!standard || dpi == kDesignDpi) return standard;
  const SIZE standard_size = SizeOf(standard.get());
  const SIZE size{Scaled(standard_size.cx, dpi), Scaled(standard_size.cy, dpi)};
  UniqueBitmap drawn;
  if (dpi > kDesignDpi) {
    const std::string scaled_name = std::string(name) + "_" + std::to_string(DrawnScale(dpi));
    drawn.reset(LoadBitmapA(OwnModule(), scaled_name.c_str()));
  }
  if (!drawn) drawn = std::move(standard);
  const SIZE drawn_size = SizeOf(drawn.get());
  if (drawn_size.cx == size.cx && drawn_size.cy == size.cy) return drawn;
  WindowDc screen(nullptr);
  UniqueDc source(CreateCompatibleDC(screen.get()));
  UniqueDc target(CreateCompatibleDC(screen.get()));
  UniqueBitmap fitted(CreateCompatibleBitmap(screen.get(), size.cx, size.cy));
  if (!fitted) return drawn;
  {
    Selection from(source.get(), drawn.get());
    Selection to(target.get(), fitted.get());
    SetStretchBltMode(target.get(), keyed ? COLORONCOLOR : HALFTONE);
    SetBrushOrgEx(target.get(), 0, 0, nullptr);
    StretchBlt(target.get(), 0, 0, size.cx, size.cy, source.get(), 0, 0, drawn_size.cx,
               drawn_size.cy, SRCCOPY);
  }
  return fitted;
}

TListViewItems::TListViewItems(HWND list_view)
    : list_view_(list_view),
      dpi_(ScreenDpi()),
      icon_side_(Scaled(kIconSize, dpi_)),
      sign_side_(Scaled(kSignSize, dpi_)) {
  for (size_t i = 0; i < icons_.size(); ++i)
    icons_[i] = LoadScaledBitmap(kIconNames[i], dpi_, false);
  plus_ = LoadScaledBitmap("OL_PLUS", dpi_, true);
  minus_ = LoadScaledBitmap("OL_MINUS", dpi_, true);
  // The list view makes its rows as high as its small icons.
  images_ = ImageList_Create(icon_side_, icon_side_, ILC_COLORDDB, 4, 4);
  for (const UniqueBitmap& icon : icons_) {
    if (icon) ImageList_Add(images_, icon.get(), nullptr);
  }
  SendMessageA(list_view_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_));
  for (int i = 0; i < kBrushCount; ++i) brushes_[i].reset(CreateSolidBrush(kColours[i]));
}

TListViewItems::~TListViewItems() {
  SendMessageA(list_view_, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
  if (images_) ImageList_Destroy(images_);
}

int TListViewItems::Px(int length) const {
  return Scaled(length, dpi_);
}

void TListViewItems::Clear() {
  rows_.Clear();
}

void TListViewItems::PrepareFonts() {
  prepared_ = true;
  HWND header = reinterpret_cast<HWND>(SendMessageA(list_view_, LVM_GETHEADER, 0, 0));
  column_count_ =
      std::min<int>(static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)), kMaxColumns);
  for (int c = 0; c < column_count_; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_FMT;
    SendMessageA(list_view_, LVM_GETCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
    alignment_[c] = AlignmentOf(column.fmt);
  }
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(list_view_, WM_GETFONT, 0, 0));
  WindowDc screen(nullptr);
  Selection with_font(screen.get(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
  std::string blanks;
  SIZE size{};
  do {
    blanks += ' ';
    GetTextExtentPoint32A(screen.get(), blanks.data(), static_cast<int>(blanks.size()), &size);
  } while (size.cx < Scaled(kMinimumStep, dpi_));
  step_ = size.cx;
  rows_.SetIndentBlanks(blanks);
  LOGFONTA description{};
  GetObjectA(font ? font : GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
  description.lfWeight = kBoldWeight;
  bold_font_.reset(CreateFontIndirectA(&description));
}

void TListViewItems::AddRow(std::vector<std::string> texts, std::string caption, bool group,
                            std::uint8_t top_group, RowIcon icon) {
  if (!prepared_) PrepareFonts();
  const size_t row =
      rows_.Add(std::move(texts), std::move(caption), group, top_group, static_cast<int>(icon));
  AddToView(row, static_cast<int>(SendMessageA(list_view_, LVM_GETITEMCOUNT, 0, 0)));
}

void TListViewItems::AddToView(size_t row, int index) {
  const ListRow& record = rows_.Row(row);
  if (record.texts.empty()) return;
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = index;
  item.pszText = const_cast<char*>(record.texts[0].c_str());
  item.iImage = record.image;
  item.lParam = static_cast<LPARAM>(row);
  const int at = static_cast<int>(
      SendMessageA(list_view_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  for (size_t c = 1; c < record.texts.size(); ++c) {
    LVITEMA text{};
    text.iSubItem = static_cast<int>(c);
    text.pszText = const_cast<char*>(record.texts[c].c_str());
    SendMessageA(list_view_, LVM_SETITEMTEXTA, at, reinterpret_cast<LPARAM>(&text));
  }
}

size_t TListViewItems::RowOfItem(int item) const {
  LVITEMA query{};
  query.mask = LVIF_PARAM;
  query.iItem = item;
  if (!SendMessageA(list_view_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query))) {
    return rows_.Count();
  }
  return static_cast<size_t>(query.lParam);
}

RECT TListViewItems::ItemBounds(int item) const {
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  SendMessageA(list_view_, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&bounds));
  return bounds;
}

void TListViewItems::ToggleGroup(int item, POINT point, bool sign_only) {
  const size_t row = RowOfItem(item);
  if (row >= rows_.Count() || !rows_.Row(row).group) return;
  const RECT bounds = ItemBounds(item);
  if (sign_only &&
      !GroupedRows::HitsGroupSign(rows_.Row(row), item, step_, point.x - bounds.left - drawn_left_,
                                  point.y - bounds.top, dpi_)) {
    return;
  }
  SendMessageA(list_view_, WM_SETREDRAW, FALSE, 0);
  ScopeExit redraw([&] {
    SendMessageA(list_view_, WM_SETREDRAW, TRUE, 0);
    SendMessageA(list_view_, LVM_REDRAWITEMS, item, item);
    InvalidateRect(list_view_, nullptr, TRUE);
  });
  for (const RowViewChange& change : rows_.Toggle(row, item)) {
    if (change.kind == RowViewChange::Kind::Insert) {
      AddToView(change.row, static_cast<int>(change.view_index));
    } else {
      SendMessageA(list_view_, LVM_DELETEITEM, change.view_index, 0);
    }
  }
}

void TListViewItems::CustomDraw(const DRAWITEMSTRUCT& draw) {
  const size_t row_index = static_cast<size_t>(draw.itemData);
  if (row_index >= rows_.Count()) return;
  const ListRow& row = rows_.Row(row_index);
  // On the DC of the message, which is clipped to what needs painting.
  const HDC dc = draw.hDC;
  SetBkMode(dc, TRANSPARENT);
  const int indent = row.indented ? step_ : 0;
  RECT r = draw.rcItem;
  drawn_left_ = r.left - ItemBounds(static_cast<int>(draw.itemID)).left;
  const int row_left = Px(kRowLeft);
  const bool selected = (draw.itemState & ODS_SELECTED) != 0;
  FillFrom(dc, r, r.left + indent + row_left, brushes_[selected ? kSelected : kUnselected].get());
  const COLORREF previous = SetTextColor(dc, kTextColour);
  if (row.group) {
    DrawGroupRow(draw, row, r);
  } else {
    DrawOrdinaryRow(draw, row, r, indent);
  }
  SetTextColor(dc, previous);
  if (draw.itemState & ODS_FOCUS) {
    RECT frame = r;
    frame.left += indent + row_left;
    const bool focused = selected && GetFocus() == list_view_;
    for (int line = 0; line < Px(kLineHeight); ++line) {
      FrameRect(dc, &frame, brushes_[focused ? kFocused : kUnfocused].get());
      InflateRect(&frame, -1, -1);
    }
  }
}

void TListViewItems::DrawGroupRow(const DRAWITEMSTRUCT& draw, const ListRow& row, RECT r) {
  const HDC dc = draw.hDC;
  const GroupCaptionLook look = GroupedRows::CaptionLook(row, draw.itemID);
  if (look.shifted) r.left += step_;
  SetTextColor(dc, look.colour);
  RECT band = r;
  band.left += Px(kRowLeft);
  band.top = band.bottom - Px(kBandHeight);
  FillRect(dc, &band, brushes_[kGroupBand].get());
  RECT text = r;
  text.left += Px(kCaptionLeft);
  text.bottom -= Px(kCaptionBottom);
  Selection bold(dc, bold_font_ ? bold_font_.get() : GetCurrentObject(dc, OBJ_FONT));
  DrawTextA(dc, row.caption.c_str(), static_cast<int>(row.caption.size()), &text, kTextFormat);
  DrawMaskedBitmap(dc, row.expanded ? minus_.get() : plus_.get(), r.left + Px(kSignOffset),
                   r.top + Px(kSignOffset), sign_side_, sign_side_);
}

void TListViewItems::DrawOrdinaryRow(const DRAWITEMSTRUCT& draw, const ListRow& row, RECT r,
                                     int indent) {
  const HDC dc = draw.hDC;
  if (row.image >= 0 && row.image < static_cast<int>(icons_.size())) {
    ImageList_Draw(images_, row.image, dc, r.left + indent + Px(kRowLeft), r.top, ILD_NORMAL);
  }
  if (!row.separator) {
    RECT line = r;
    line.left += indent + Px(kRowLeft);
    line.top = line.bottom - Px(kLineHeight);
    FillRect(dc, &line, brushes_[kRowLine].get());
  }
  int x = r.left;
  for (int c = 0; c < column_count_ && c < static_cast<int>(row.texts.size()); ++c) {
    const int width = static_cast<int>(SendMessageA(list_view_, LVM_GETCOLUMNWIDTH, c, 0));
    RECT text = r;
    text.left = x + Px(c == 0 ? kFirstTextLeft : kTextMargin);
    text.right = x + width - Px(c == 0 ? kFirstTextRightMargin : kTextMargin);
    x += width;
    const std::string& cell = row.texts[c];
    DrawTextA(dc, cell.c_str(), static_cast<int>(cell.size()), &text, alignment_[c] | kTextFormat);
  }
}
