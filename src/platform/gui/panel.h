#pragma once
#include <windows.h>

#include "platform/gui/control.h"

enum class TBevelCut { None, Lowered, Raised };
enum class TTextAlignment { Left, Center };

/// A plain area that holds other controls, with a bevelled edge and its caption.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner);

  TBevelCut BevelInner = TBevelCut::None;
  TBevelCut BevelOuter = TBevelCut::Raised;
  int BevelWidth = 1;
  int BorderWidth = 0;
  bool ShowCaption = true;
  TTextAlignment Alignment = TTextAlignment::Center;

  /// Inside the bevels and the border.
  RECT ClientRect() const override;

 protected:
  void WndProc(TMessage& message) override;
  virtual void Paint(HDC dc);
};
