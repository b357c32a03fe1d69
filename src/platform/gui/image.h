#pragma once
#include <windows.h>

#include "platform/gui/control.h"
#include "platform/gui/pixel_image.h"

/// Shows pixels that belong to someone else, unscaled from its top-left corner. With AutoSize it
/// takes their size.
class TImage : public TWinControl {
 public:
  explicit TImage(TComponent* owner);

  /// The pixels must stay until other ones are set.
  void SetPicture(const PixelView& picture);
  const PixelView& Picture() const { return picture_; }

  bool AutoSize = true;

 protected:
  void WndProc(TMessage& message) override;

 private:
  void Paint(HDC dc, const RECT& part);

  PixelView picture_;
};
