#pragma once

#include "platform/gui/control.h"

/// A box that the user ticks and clears; OnClick runs after each change.
class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* owner);

  bool Checked() const;

 protected:
  void CreateParams(CreateParameters& parameters) override;
};
