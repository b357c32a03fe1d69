#pragma once

#include "platform/gui/panel.h"

/// A panel that serves as a push button on the tool bar: its caption's "&" underlines the letter
/// after it, and it is drawn grey while it is disabled.
class TPanelButton : public TPanel {
 public:
  using TPanel::TPanel;

 protected:
  void Paint(HDC dc) override;
};
