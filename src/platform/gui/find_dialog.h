#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/gui/component.h"
#include "platform/gui/control.h"

/// The system's modeless find dialog, for the form that owns it. It searches forward only and
/// offers neither match case nor whole words; the owner does the searching in OnFind.
class TFindDialog : public TComponent {
 public:
  /// The owner must be a form.
  explicit TFindDialog(TComponent* owner);
  ~TFindDialog() override;

  const std::string& FindText() const { return find_text_; }
  void SetFindText(const std::string& text);

  /// Shows the dialog, or brings it to the front, and returns at once. OnShow runs first.
  void Execute();
  void CloseDialog();
  HWND Handle() const { return dialog_; }

  TNotifyEvent OnShow;
  /// The user chose Find Next.
  TNotifyEvent OnFind;

 private:
  bool OwnerMessage(TMessage& message);

  struct Request;  // what the system's dialog reads and writes while it is open

  std::string find_text_;
  std::unique_ptr<Request> request_;
  HWND dialog_ = nullptr;
};
