#pragma once

// The log window: the lines of a LogLines, of which only those in sight are drawn, so that a
// window holding a million lines takes a new one as fast as an empty one. The mouse and the keys
// move a caret and a selection, which Ctrl+C copies; the text is read-only.
//
// It answers the edit control's messages for text, selection and limit (WM_GETTEXT, EM_GETSEL,
// EM_SETSEL, EM_SETLIMITTEXT, WM_COPY), so tools that read an edit control read it as well.
// Sizes come from its font's metrics.

#include <string>
#include <string_view>

#include "logger/log_lines.h"
#include "platform/gui/control.h"

class TLogWindow : public TWinControl {
 public:
  explicit TLogWindow(TComponent* owner);

  const LogLines& Lines() const { return lines_; }
  /// False when the line would take the window past its limit; it then holds none of it.
  bool AddLine(std::string_view line, int tab_width);
  /// The line that says the window is full, in the room kept for it.
  bool AddNotice(std::string_view line, int tab_width);
  void Clear();

  /// Positions as in LogLines.
  int SelStart() const;
  int SelLength() const;
  /// Selects and scrolls the selection's end into sight; a negative length selects to the end.
  void SetSel(int start, int length);
  void SelectAll() { SetSel(0, -1); }
  std::string SelText() const;
  /// The caret stands behind the last line, with nothing selected: new lines then keep it there
  /// and the window follows them.
  bool CaretAtEnd() const;

  /// The distance of the tab stops for TABs left in a message, in dialog units.
  void SetTabStop(int dialog_units);
  /// Brings the scroll bars and the picture up to date with the lines added since the last call.
  void Refresh();

 protected:
  void CreateParams(CreateParameters& parameters) override;
  void CreateWnd() override;
  void WndProc(TMessage& message) override;
  void FontChanged() override;
  void Resize() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;

 private:
  struct Place {
    int row;     // a line, or Count() for the empty row behind the last line break
    int column;  // in the line as shown
  };

  bool Added(bool added, bool was_at_end);
  void MeasureFont();
  void Paint(HDC dc, const RECT& area);
  void PaintRow(HDC dc, int row, int y);
  int Rows() const { return lines_.Count() + 1; }
  int RowsInSight() const;
  Place PlaceOf(int position) const;
  int PositionAt(int x, int y) const;
  int XOf(std::string_view shown, int column) const;
  int ColumnAt(std::string_view shown, int x) const;
  std::string ShownRow(int row) const;

  void MoveCaret(int position, bool extend);
  void MoveCaretByRows(int rows, bool extend);
  void SelectWordAt(int position);
  void ScrollTo(int top_row, int left);
  void ScrollCaretIntoSight();
  void ScrollBy(int bar, WORD request);
  void UpdateScrollBars();
  void UpdateCaret();
  void CopySelection();
  LRESULT GetText(WPARAM size, LPARAM buffer) const;

  LogLines lines_;
  int anchor_ = 0;
  int caret_ = 0;
  int top_row_ = 0;
  int left_ = 0;        // pixels scrolled off to the left
  int rows_shown_ = 1;  // Rows() at the last refresh
  bool selecting_ = false;

  int line_height_ = 1;
  int char_width_ = 1;
  int margin_ = 1;
  int tab_units_ = 32;
};
