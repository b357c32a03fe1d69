#include "platform/gui/image_list.h"

#include "platform/gui/gui_errors.h"

namespace {

constexpr UINT kListFlags = ILC_COLOR32 | ILC_MASK;
constexpr int kGrowBy = 4;

}  // namespace

TImageList::TImageList(TComponent* owner, int width, int height)
    : TComponent(owner),
      width_(width),
      height_(height),
      list_(ImageList_Create(width, height, kListFlags, 0, kGrowBy)) {
  if (!list_) throw EOutOfResources("Cannot create an image list");
}

int TImageList::Count() const {
  return ImageList_GetImageCount(list_.get());
}

int TImageList::AddIcon(HICON icon) {
  const int index = ImageList_AddIcon(list_.get(), icon);
  if (index < 0) throw EOutOfResources("Cannot add an icon to the image list");
  return index;
}

UniqueIcon TImageList::GetIcon(int index) const {
  if (index < 0 || index >= Count()) return UniqueIcon();
  return UniqueIcon(ImageList_GetIcon(list_.get(), index, ILD_NORMAL));
}
