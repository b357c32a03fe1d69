#include "platform/gui/menu.h"

#include <algorithm>
#include <map>

#include "platform/gui/application.h"

namespace {

constexpr UINT kFirstCommand = 100;
constexpr char kSeparator[] = "-";

std::map<UINT, TMenuItem*>& Commands() {
  static auto* const commands = new std::map<UINT, TMenuItem*>;
  return *commands;
}

UINT NewCommand() {
  static UINT next = kFirstCommand;
  return next++;
}

}  // namespace

TMenuItem::TMenuItem(TComponent* owner, std::string caption)
    : TComponent(owner), caption_(std::move(caption)), command_(NewCommand()) {
  Commands()[command_] = this;
}

TMenuItem::~TMenuItem() {
  Commands().erase(command_);
  for (TMenuItem* item : items_) item->parent_ = nullptr;
  if (parent_) parent_->Remove(this);
}

void TMenuItem::SetCaption(std::string caption) {
  caption_ = std::move(caption);
}

void TMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  if (checked && RadioItem && parent_) {
    for (TMenuItem* other : parent_->items_) {
      if (other != this && other->RadioItem && other->GroupIndex == GroupIndex) {
        other->checked_ = false;
      }
    }
  }
}

void TMenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
}

void TMenuItem::Add(TMenuItem* item) {
  if (item->parent_) item->parent_->Remove(item);
  items_.push_back(item);
  item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  std::erase(items_, item);
  item->parent_ = nullptr;
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

bool TMenuItem::DispatchCommand(UINT command) {
  const auto item = Commands().find(command);
  if (item == Commands().end()) return false;
  item->second->Click();
  return true;
}

HMENU TMenuItem::BuildPopup() const {
  const HMENU menu = CreatePopupMenu();
  for (const TMenuItem* item : items_) item->AppendTo(menu);
  return menu;
}

void TMenuItem::AppendTo(HMENU menu) const {
  if (caption_ == kSeparator) {
    AppendMenuA(menu, MF_SEPARATOR | (Break ? MF_MENUBARBREAK : 0), 0, nullptr);
    return;
  }
  UINT flags = MF_STRING | (checked_ ? MF_CHECKED : 0) | (enabled_ ? 0 : MF_GRAYED) |
               (Break ? MF_MENUBARBREAK : 0);
  UINT_PTR id = command_;
  if (!items_.empty()) {
    flags |= MF_POPUP;
    id = reinterpret_cast<UINT_PTR>(BuildPopup());
  }
  AppendMenuA(menu, flags, id, caption_.c_str());
  if (checked_ && RadioItem) {
    CheckMenuRadioItem(menu, command_, command_, command_, MF_BYCOMMAND);
  }
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(nullptr) {}

TMenuItem* TMenu::Add(const std::string& caption, std::function<void(TObject*)> on_click) {
  auto* const item = new TMenuItem(this, caption);
  item->OnClick = std::move(on_click);
  items_.Add(item);
  return item;
}

void TPopupMenu::Popup(int x, int y) {
  if (OnPopup) OnPopup(this);
  const HMENU menu = Items().BuildPopup();
  const UINT alignment = Alignment == TPopupAlignment::Right    ? TPM_RIGHTALIGN
                         : Alignment == TPopupAlignment::Center ? TPM_CENTERALIGN
                                                                : TPM_LEFTALIGN;
  const HWND owner = Application().Handle();
  const UINT command = TrackPopupMenu(
      menu, alignment | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, owner, nullptr);
  DestroyMenu(menu);
  PostMessageA(owner, WM_NULL, 0, 0);  // lets a menu of the notification area close properly
  if (command != 0) TMenuItem::DispatchCommand(command);
}
