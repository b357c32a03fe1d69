#include "platform/gui/check_box.h"

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 97, 17);
}

void TCheckBox::CreateParams(CreateParameters& parameters) {
  TWinControl::CreateParams(parameters);
  parameters.class_name = "BUTTON";
  parameters.system_class = true;
  parameters.style |= BS_AUTOCHECKBOX | WS_TABSTOP;
}

bool TCheckBox::Checked() const {
  return SendMessageA(const_cast<TCheckBox*>(this)->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
