#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/control.h"

/// The system's edit control. OnChange runs for every change of its text, OnExit when it loses
/// the focus.
class TCustomEdit : public TWinControl {
 public:
  using TWinControl::TWinControl;

  /// Character positions, counted as in the text, line breaks included.
  int SelStart() const;
  int SelLength() const;
  void SetSel(int start, int length);
  void SelectAll() { SetSel(0, -1); }
  std::string SelText() const;

  /// The number of characters, without reading them.
  int TextLength() const;

  TNotifyEvent OnChange;
  TNotifyEvent OnExit;

 protected:
  void CreateParams(CreateParameters& parameters) override;
  void ParentNotify(TMessage& message) override;
  HWND Window() const { return const_cast<TCustomEdit*>(this)->Handle(); }
};

/// One line of text.
class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* owner);

 protected:
  void CreateParams(CreateParameters& parameters) override;
};

enum class TScrollStyle { None, Horizontal, Vertical, Both };

/// Lines of text. Its size is bounded only by memory: the edit control's default limit is lifted.
class TMemo : public TCustomEdit {
 public:
  explicit TMemo(TComponent* owner);

  TScrollStyle ScrollBars = TScrollStyle::None;
  bool WordWrap = true;
  /// TAB is typed into the text instead of moving the focus.
  bool WantTabs = false;
  /// Hide the selection while the control does not have the focus.
  bool HideSelection = true;

  /// Adds text at the end, where the caret then stands; the rest of the text is neither read
  /// nor set.
  void Append(std::string_view text);
  void Clear();
  /// The lines, split at the line breaks; a break at the very end starts no further line.
  std::vector<std::string> Lines() const;
  /// The tab stops' distance, in dialog units.
  void SetTabStop(int dialog_units);

 protected:
  void CreateParams(CreateParameters& parameters) override;
  void CreateWnd() override;
};
