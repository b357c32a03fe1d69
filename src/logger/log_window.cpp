#include "logger/log_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "platform/gui/clipboard.h"
#include "platform/gui/screen_cursor.h"
#include "platform/gui/scroll_bar.h"
#include "platform/runtime/gdi_handles.h"

namespace {

/// What the edit control starts with: eight average characters.
constexpr int kDefaultTabUnits = 32;
constexpr int kDialogUnitsPerCharacter = 4;
constexpr int kWheelLinesDefault = 3;

bool IsWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

int FloorDivide(int value, int divisor) {
  return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

}  // namespace

TLogWindow::TLogWindow(TComponent* owner) : TWinControl(owner), tab_units_(kDefaultTabUnits) {
  SetBounds(0, 0, 185, 89);
  SetColor(clWindow);
}

bool TLogWindow::AddLine(std::string_view line, int tab_width) {
  const bool at_end = CaretAtEnd();
  return Added(lines_.Add(line, tab_width), at_end);
}

bool TLogWindow::AddNotice(std::string_view line, int tab_width) {
  const bool at_end = CaretAtEnd();
  return Added(lines_.AddNotice(line, tab_width), at_end);
}

bool TLogWindow::Added(bool added, bool was_at_end) {
  if (added && was_at_end) anchor_ = caret_ = lines_.CharCount();
  return added;
}

void TLogWindow::Clear() {
  lines_.Clear();
  anchor_ = caret_ = top_row_ = left_ = 0;
  rows_shown_ = Rows();
  if (!HandleAllocated()) return;
  UpdateScrollBars();
  Invalidate();
  UpdateCaret();
}

int TLogWindow::SelStart() const {
  return std::min(anchor_, caret_);
}

int TLogWindow::SelLength() const {
  return std::abs(caret_ - anchor_);
}

void TLogWindow::SetSel(int start, int length) {
  const int count = lines_.CharCount();
  anchor_ = std::clamp(start, 0, count);
  caret_ = length < 0 ? count : std::clamp(start + length, anchor_, count);
  if (!HandleAllocated()) return;
  ScrollCaretIntoSight();
  Invalidate();
  UpdateCaret();
}

std::string TLogWindow::SelText() const {
  return lines_.Text(SelStart(), SelStart() + SelLength());
}

bool TLogWindow::CaretAtEnd() const {
  return anchor_ == caret_ && caret_ == lines_.CharCount();
}

void TLogWindow::SetTabStop(int dialog_units) {
  tab_units_ = std::max(dialog_units, 1);
  Invalidate();
  UpdateCaret();
}

void TLogWindow::Refresh() {
  if (!HandleAllocated() || rows_shown_ == Rows()) return;
  const bool new_rows_in_sight = rows_shown_ - 1 < top_row_ + RowsInSight();
  rows_shown_ = Rows();
  if (CaretAtEnd()) {
    const int bottom = std::max(Rows() - RowsInSight(), 0);
    if (bottom != top_row_ || left_ != 0) {
      top_row_ = bottom;
      left_ = 0;
      Invalidate();
    }
  }
  if (new_rows_in_sight) Invalidate();
  UpdateScrollBars();
  UpdateCaret();
}

// The window

void TLogWindow::CreateParams(CreateParameters& parameters) {
  TWinControl::CreateParams(parameters);
  parameters.style |= WS_VSCROLL | WS_HSCROLL | WS_TABSTOP;
  parameters.ex_style |= WS_EX_CLIENTEDGE;
}

void TLogWindow::CreateWnd() {
  MeasureFont();
  UpdateScrollBars();
}

void TLogWindow::FontChanged() {
  if (!HandleAllocated()) return;
  MeasureFont();
  UpdateScrollBars();
  Invalidate();
  UpdateCaret();
}

void TLogWindow::Resize() {
  if (CaretAtEnd()) top_row_ = std::max(Rows() - RowsInSight(), 0);
  ScrollTo(top_row_, left_);
  UpdateScrollBars();
  TWinControl::Resize();
}

void TLogWindow::MeasureFont() {
  const WindowDc dc(Handle());
  const Selection font(dc.get(), Font().Handle());
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc.get(), &metrics);
  line_height_ = std::max<int>(metrics.tmHeight, 1);
  char_width_ = std::max<int>(metrics.tmAveCharWidth, 1);
  margin_ = std::max(char_width_ / 2, 1);
}

void TLogWindow::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT: {
      const PaintDc dc(Handle());
      Paint(dc.get(), dc.Area());
      return;
    }
    case WM_ERASEBKGND:
      message.Result = 1;  // painting covers it all
      return;
    case WM_SETCURSOR:
      if (LOWORD(message.LParam) == HTCLIENT && ScreenCursor() == TCursor::Default) {
        SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
        message.Result = TRUE;
        return;
      }
      break;
    case WM_GETDLGCODE:
      message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_SETFOCUS:
      CreateCaret(Handle(), nullptr, GetSystemMetrics(SM_CXBORDER), line_height_);
      UpdateCaret();
      ShowCaret(Handle());
      break;
    case WM_KILLFOCUS:
      DestroyCaret();
      break;
    case WM_VSCROLL:
      ScrollBy(SB_VERT, LOWORD(message.WParam));
      return;
    case WM_HSCROLL:
      ScrollBy(SB_HORZ, LOWORD(message.WParam));
      return;
    case WM_MOUSEWHEEL: {
      UINT lines = kWheelLinesDefault;
      SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      const int notches = GET_WHEEL_DELTA_WPARAM(message.WParam);
      ScrollTo(top_row_ - notches * static_cast<int>(lines) / WHEEL_DELTA, left_);
      return;
    }
    case WM_GETTEXTLENGTH:
      message.Result = lines_.CharCount();
      return;
    case WM_GETTEXT:
      message.Result = GetText(message.WParam, message.LParam);
      return;
    case WM_GETFONT:
      message.Result = reinterpret_cast<LRESULT>(Font().Handle());
      return;
    case WM_COPY:
      CopySelection();
      return;
    case EM_GETSEL: {
      const DWORD start = SelStart();
      const DWORD end = SelStart() + SelLength();
      if (message.WParam) *reinterpret_cast<DWORD*>(message.WParam) = start;
      if (message.LParam) *reinterpret_cast<DWORD*>(message.LParam) = end;
      message.Result = MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
      return;
    }
    case EM_SETSEL: {
      const int start = static_cast<int>(message.WParam);
      const int end = static_cast<int>(message.LParam);
      if (start < 0) {
        SetSel(caret_, 0);
      } else {
        SetSel(start, end < 0 ? -1 : end - start);
        if (end >= 0 && end < start) std::swap(anchor_, caret_);
      }
      return;
    }
    case EM_SETLIMITTEXT:
      lines_.SetLimit(static_cast<int>(message.WParam));
      return;
    case EM_GETLIMITTEXT:
      message.Result = lines_.Limit();
      return;
    default:
      break;
  }
  TWinControl::WndProc(message);
}

LRESULT TLogWindow::GetText(WPARAM size, LPARAM buffer) const {
  if (size == 0 || buffer == 0) return 0;
  const std::string text = lines_.Text(0, static_cast<int>(std::min<WPARAM>(size - 1, INT_MAX)));
  char* const out = reinterpret_cast<char*>(buffer);
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  return static_cast<LRESULT>(text.size());
}

// Painting

void TLogWindow::Paint(HDC dc, const RECT& area) {
  const RECT client = ClientRect();
  const UniqueDc memory(CreateCompatibleDC(dc));
  const UniqueBitmap picture(CreateCompatibleBitmap(dc, client.right, client.bottom));
  const Selection into(memory.get(), picture.get());
  const Selection font(memory.get(), Font().Handle());
  FillRect(memory.get(), &client, BackgroundBrush());
  SetBkMode(memory.get(), TRANSPARENT);
  const int first = top_row_ + FloorDivide(static_cast<int>(area.top), line_height_);
  const int last = std::min<int>(top_row_ + area.bottom / line_height_ + 1, Rows());
  for (int row = std::max(first, 0); row < last; ++row) {
    PaintRow(memory.get(), row, (row - top_row_) * line_height_);
  }
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory.get(),
         area.left, area.top, SRCCOPY);
}

void TLogWindow::PaintRow(HDC dc, int row, int y) {
  const std::string shown = ShownRow(row);
  const int length = static_cast<int>(shown.size());
  const int start = row < lines_.Count() ? lines_.LineStart(row) : lines_.CharCount();
  const int selected_from = std::clamp(SelStart() - start, 0, length);
  const int selected_to = std::clamp(SelStart() + SelLength() - start, 0, length);
  // A selection that takes the line break shows it as one character's width.
  const bool break_selected = row < lines_.Count() && SelStart() <= start + length &&
                              SelStart() + SelLength() > start + length;
  const int origin = margin_ - left_;
  const int tab = std::max(tab_units_ * char_width_ / kDialogUnitsPerCharacter, 1);

  const auto text = [&](int from, int to, bool selected) {
    if (selected && (to > from || break_selected)) {
      const int right =
          origin + XOf(shown, to) + (to == length && break_selected ? char_width_ : 0);
      const RECT box{origin + XOf(shown, from), y, right, y + line_height_};
      FillRect(dc, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    if (to <= from) return;
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    TabbedTextOutA(dc, origin + XOf(shown, from), y, shown.data() + from, to - from, 1, &tab,
                   origin);
  };
  text(0, selected_from, false);
  text(selected_from, selected_to, SelLength() > 0);
  text(selected_to, length, false);
}

std::string TLogWindow::ShownRow(int row) const {
  return row < lines_.Count() ? lines_.Shown(row) : std::string();
}

int TLogWindow::RowsInSight() const {
  return std::max(ClientHeight() / line_height_, 1);
}

int TLogWindow::XOf(std::string_view shown, int column) const {
  const int tab = std::max(tab_units_ * char_width_ / kDialogUnitsPerCharacter, 1);
  int x = 0;
  for (int i = 0; i < column && i < static_cast<int>(shown.size()); ++i) {
    x = shown[i] == '\t' ? (x / tab + 1) * tab : x + char_width_;
  }
  return x;
}

int TLogWindow::ColumnAt(std::string_view shown, int x) const {
  int left = 0;
  for (int column = 0; column < static_cast<int>(shown.size()); ++column) {
    const int right = XOf(shown.substr(column, 1), 1) + left;
    if (x < (left + right) / 2) return column;
    left = shown[column] == '\t' ? XOf(shown, column + 1) : right;
  }
  return static_cast<int>(shown.size());
}

TLogWindow::Place TLogWindow::PlaceOf(int position) const {
  if (position >= lines_.CharCount()) return {lines_.Count(), 0};
  const int line = lines_.LineOf(position);
  return {line, std::min(position - lines_.LineStart(line), lines_.ShownLength(line))};
}

int TLogWindow::PositionAt(int x, int y) const {
  const int row = std::clamp(top_row_ + FloorDivide(y, line_height_), 0, Rows() - 1);
  if (row == lines_.Count()) return lines_.CharCount();
  return lines_.LineStart(row) + ColumnAt(lines_.Shown(row), x + left_ - margin_);
}

// The caret, the selection and scrolling

void TLogWindow::MoveCaret(int position, bool extend) {
  caret_ = std::clamp(position, 0, lines_.CharCount());
  if (!extend) anchor_ = caret_;
  ScrollCaretIntoSight();
  Invalidate();
  UpdateCaret();
}

void TLogWindow::MoveCaretByRows(int rows, bool extend) {
  const Place place = PlaceOf(caret_);
  const int x = XOf(ShownRow(place.row), place.column);
  const int row = std::clamp(place.row + rows, 0, Rows() - 1);
  if (row == lines_.Count()) {
    MoveCaret(lines_.CharCount(), extend);
  } else {
    MoveCaret(lines_.LineStart(row) + ColumnAt(lines_.Shown(row), x), extend);
  }
}

void TLogWindow::SelectWordAt(int position) {
  const Place place = PlaceOf(position);
  const std::string shown = ShownRow(place.row);
  int from = place.column;
  int to = place.column;
  while (from > 0 && IsWordCharacter(shown[from - 1])) --from;
  while (to < static_cast<int>(shown.size()) && IsWordCharacter(shown[to])) ++to;
  const int start = position - place.column;
  anchor_ = start + from;
  MoveCaret(start + to, true);
}

void TLogWindow::ScrollTo(int top_row, int left) {
  const int widest = lines_.LongestLine() * char_width_ + 2 * margin_;
  top_row = std::clamp(top_row, 0, std::max(Rows() - RowsInSight(), 0));
  left = std::clamp(left, 0, std::max(widest - ClientWidth(), 0));
  if (top_row == top_row_ && left == left_) return;
  top_row_ = top_row;
  left_ = left;
  UpdateScrollBars();
  Invalidate();
  UpdateCaret();
}

void TLogWindow::ScrollCaretIntoSight() {
  const Place place = PlaceOf(caret_);
  int top = top_row_;
  if (place.row < top) top = place.row;
  if (place.row >= top + RowsInSight()) top = place.row - RowsInSight() + 1;
  const int x = XOf(ShownRow(place.row), place.column);
  int left = left_;
  if (x < left) left = x;
  if (x + 2 * margin_ > left + ClientWidth()) left = x + 2 * margin_ - ClientWidth();
  ScrollTo(top, left);
}

void TLogWindow::ScrollBy(int bar, WORD request) {
  const bool vertical = bar == SB_VERT;
  const int step = vertical ? 1 : char_width_;
  const int page =
      vertical ? std::max(RowsInSight() - 1, 1) : std::max(ClientWidth() - char_width_, 1);
  int position = vertical ? top_row_ : left_;
  switch (request) {
    case SB_LINEUP:
      position -= step;
      break;
    case SB_LINEDOWN:
      position += step;
      break;
    case SB_PAGEUP:
      position -= page;
      break;
    case SB_PAGEDOWN:
      position += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(Handle(), bar, &info);
      position = info.nTrackPos;
      break;
    }
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = INT_MAX / 2;
      break;
    default:
      return;
  }
  if (vertical) {
    ScrollTo(position, left_);
  } else {
    ScrollTo(top_row_, position);
  }
}

void TLogWindow::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  ShowScrollRange(Handle(), SB_VERT, Rows() - 1, static_cast<UINT>(RowsInSight()), top_row_,
                  SIF_DISABLENOSCROLL);
  ShowScrollRange(Handle(), SB_HORZ, lines_.LongestLine() * char_width_ + 2 * margin_ - 1,
                  static_cast<UINT>(std::max(ClientWidth(), 1)), left_, SIF_DISABLENOSCROLL);
}

void TLogWindow::UpdateCaret() {
  if (!HandleAllocated() || GetFocus() != Handle()) return;
  const Place place = PlaceOf(caret_);
  SetCaretPos(margin_ - left_ + XOf(ShownRow(place.row), place.column),
              (place.row - top_row_) * line_height_);
}

void TLogWindow::CopySelection() {
  if (SelLength() > 0) Clipboard().SetAsText(SelText());
}

// Mouse and keys

void TLogWindow::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::Left) {
    SetFocus();
    const int position = PositionAt(x, y);
    if (shift.Has(TShiftState::Double)) {
      SelectWordAt(position);
    } else {
      MoveCaret(position, shift.Has(TShiftState::Shift));
      selecting_ = true;
    }
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TLogWindow::MouseMove(TShiftState shift, int x, int y) {
  if (selecting_) MoveCaret(PositionAt(x, y), true);
  TWinControl::MouseMove(shift, x, y);
}

void TLogWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::Left) selecting_ = false;
  TWinControl::MouseUp(button, shift, x, y);
}

void TLogWindow::KeyDown(WORD& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  const bool extend = shift.Has(TShiftState::Shift);
  const bool control = shift.Has(TShiftState::Ctrl);
  const Place place = PlaceOf(caret_);
  const int row_start = caret_ - place.column;
  switch (key) {
    case VK_LEFT:
      if (place.column > 0) {
        MoveCaret(caret_ - 1, extend);
      } else if (place.row > 0) {
        MoveCaret(lines_.LineStart(place.row - 1) + lines_.ShownLength(place.row - 1), extend);
      }
      break;
    case VK_RIGHT:
      if (place.column < static_cast<int>(ShownRow(place.row).size())) {
        MoveCaret(caret_ + 1, extend);
      } else if (place.row + 1 < lines_.Count()) {
        MoveCaret(lines_.LineStart(place.row + 1), extend);
      } else {
        MoveCaret(lines_.CharCount(), extend);
      }
      break;
    case VK_UP:
      MoveCaretByRows(-1, extend);
      break;
    case VK_DOWN:
      MoveCaretByRows(1, extend);
      break;
    case VK_PRIOR:
      MoveCaretByRows(-std::max(RowsInSight() - 1, 1), extend);
      break;
    case VK_NEXT:
      MoveCaretByRows(std::max(RowsInSight() - 1, 1), extend);
      break;
    case VK_HOME:
      MoveCaret(control ? 0 : row_start, extend);
      break;
    case VK_END:
      MoveCaret(
          control ? lines_.CharCount() : row_start + static_cast<int>(ShownRow(place.row).size()),
          extend);
      break;
    case 'A':
      if (!control) return;
      SelectAll();
      break;
    case 'C':
    case VK_INSERT:
      if (!control) return;
      CopySelection();
      break;
    default:
      return;
  }
  key = 0;
}
