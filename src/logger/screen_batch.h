#pragma once

// Lines and status-bar texts reach the screen in batches: every change of a visible control costs
// a repaint, which would otherwise bound the lines a second.

#include <string>
#include <string_view>
#include <vector>

class TComponent;
class TLogWindow;
class TStatusBar;
class TTimer;

class ScreenBatch {
 public:
  /// The panels start with the texts that the status bar has.
  ScreenBatch(TComponent* owner, TStatusBar& status_bar, TLogWindow& log_window,
              std::vector<std::string> panel_texts);

  /// Shown with the next batch.
  void SetPanel(int panel, std::string_view text);
  /// Shown at once.
  void SetPanelNow(int panel, std::string_view text);
  /// The log window has new lines.
  void LinesAdded();

 private:
  void Schedule();
  void Flush();

  TStatusBar& status_bar_;
  TLogWindow& log_window_;
  TTimer* timer_;
  std::vector<std::string> texts_;
  std::vector<bool> changed_;
};
