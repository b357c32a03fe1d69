#include "platform/gui/status_bar.h"

#include <commctrl.h>

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 0, 19);
  SetAlign(TAlign::Bottom);
}

void TStatusBar::CreateParams(CreateParameters& parameters) {
  TWinControl::CreateParams(parameters);
  static const bool registered = [] {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    return InitCommonControlsEx(&classes) != FALSE;
  }();
  (void)registered;
  parameters.class_name = STATUSCLASSNAMEA;
  parameters.system_class = true;
  // The bar keeps the height it is given; the parent's layout places it.
  parameters.style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  if (SizeGrip) parameters.style |= SBARS_SIZEGRIP;
}

void TStatusBar::CreateWnd() {
  ApplyPanels();
}

void TStatusBar::AddPanel(std::string text, int width) {
  panels_.push_back({std::move(text), width});
  if (HandleAllocated()) ApplyPanels();
}

void TStatusBar::SetPanelText(int index, std::string text) {
  panels_[index].text = std::move(text);
  if (HandleAllocated()) {
    SendMessageA(Handle(), SB_SETTEXTA, index,
                 reinterpret_cast<LPARAM>(panels_[index].text.c_str()));
  }
}

void TStatusBar::ApplyPanels() {
  std::vector<int> edges;
  int right = 0;
  for (const Panel& panel : panels_) edges.push_back(right += panel.width);
  if (!edges.empty()) edges.back() = -1;  // the last panel takes the rest
  SendMessageA(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (int index = 0; index < PanelCount(); ++index) {
    SendMessageA(Handle(), SB_SETTEXTA, index,
                 reinterpret_cast<LPARAM>(panels_[index].text.c_str()));
  }
}
