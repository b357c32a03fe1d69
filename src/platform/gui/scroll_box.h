#pragma once
#include <windows.h>

#include "platform/gui/control.h"

/// A window that shows part of what its children cover and scrolls over the rest. The scroll
/// position is how far the content is moved up and left.
class TScrollBox : public TWinControl {
 public:
  explicit TScrollBox(TComponent* owner);

  int HorzPosition() const { return position_.x; }
  int VertPosition() const { return position_.y; }
  /// The size of what the children cover, from the content's origin.
  SIZE Range() const;

  /// Moves the content so that (x, y) of it is at the top-left corner, as far as it goes.
  void ScrollTo(int x, int y);
  /// Call after a child changed its size or place.
  void UpdateScrollBars() { ScrollTo(position_.x, position_.y); }

  /// Whether the content follows the thumb while it is dragged.
  bool Tracking = true;

 protected:
  void CreateParams(CreateParameters& parameters) override;
  void WndProc(TMessage& message) override;
  void Resize() override;

 private:
  void Scroll(int bar, WORD request);
  /// Sets one scroll bar to a range from 0, a page and a position.
  void ShowBar(int bar, int range, int page, int position);

  POINT position_{0, 0};
};
