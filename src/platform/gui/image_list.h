#pragma once

#include <windows.h>

#include <commctrl.h>

#include "platform/gui/component.h"
#include "platform/runtime/gdi_handles.h"
#include "platform/runtime/handles.h"

using UniqueImageList = Unique<HIMAGELIST, ImageList_Destroy>;

/// A numbered row of icons of one size, for controls and components that show one at a time.
class TImageList : public TComponent {
 public:
  /// Throws EOutOfResources when the system has no room for the list.
  explicit TImageList(TComponent* owner, int width = 16, int height = 16);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const;

  /// Adds a copy of the icon, scaled to the list's size, and gives its index. Throws
  /// EOutOfResources when it cannot be added.
  int AddIcon(HICON icon);

  /// A new icon made from image `index`; empty for an index outside the list.
  UniqueIcon GetIcon(int index) const;

  HIMAGELIST Handle() const { return list_.get(); }

 private:
  int width_;
  int height_;
  UniqueImageList list_;
};
