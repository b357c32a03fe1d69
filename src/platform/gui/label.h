#pragma once

#include "platform/gui/control.h"

/// A caption beside another control.
class TLabel : public TWinControl {
 public:
  explicit TLabel(TComponent* owner);

 protected:
  void CreateParams(CreateParameters& parameters) override;
};
