#pragma once

#include <string>
#include <vector>

#include "platform/gui/control.h"

/// The system's status bar: a row of panels, each with its own text and width. It sits at the
/// bottom of its parent.
class TStatusBar : public TWinControl {
 public:
  explicit TStatusBar(TComponent* owner);

  struct Panel {
    std::string text;
    int width;
  };

  /// Set before the window is made.
  bool SizeGrip = true;

  void AddPanel(std::string text, int width);
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  const std::string& PanelText(int index) const { return panels_[index].text; }
  /// Shows the text at once.
  void SetPanelText(int index, std::string text);

 protected:
  void CreateParams(CreateParameters& parameters) override;
  void CreateWnd() override;

 private:
  void ApplyPanels();

  std::vector<Panel> panels_;
};
