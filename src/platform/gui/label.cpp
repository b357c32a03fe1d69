#include "platform/gui/label.h"

TLabel::TLabel(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 40, 13);
}

void TLabel::CreateParams(CreateParameters& parameters) {
  TWinControl::CreateParams(parameters);
  parameters.class_name = "STATIC";
  parameters.system_class = true;
  parameters.style |= SS_LEFT | SS_CENTERIMAGE;
}
