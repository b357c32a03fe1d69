#include "components/tray_icon.h"

#include <shellapi.h>

#include <cstring>
#include <utility>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/image_list.h"
#include "platform/gui/menu.h"
#include "platform/gui/timer.h"

namespace {

constexpr DWORD kRecordSize = 88;  // the record's first form, which every shell reads
constexpr size_t kTipLength = 63;
constexpr UINT kDefaultAnimationInterval = 200;

/// The one icon of the application; its forms own at most one.
const TZrTrayIcon* the_icon = nullptr;

}  // namespace

TZrTrayIcon::TZrTrayIcon(TComponent* owner) : TZrShellComponent(owner) {
  if (the_icon) throw EZrTrayIconError(kOneTrayIconOnly);
  default_menu_ = new TPopupMenu(this);
  default_menu_->Add(ShellMessageText(kShutdownCaption), [](TObject*) { PostQuitMessage(0); });
  default_menu_->Add(ShellMessageText(kRestoreCaption), [this](TObject*) { DoRestore(); });
  PopupMenu = default_menu_;
  notify_window_ = std::make_unique<TUtilityWindow>(
      [this](TMessage& message) { return TrayWindowProc(message); });
  the_icon = this;  // only once nothing can fail any more: a failed one leaves no trace
}

TZrTrayIcon::~TZrTrayIcon() {
  RemoveTrayIcon();
  if (hooked_) {
    if (auto* const form = OwnerForm()) form->RemoveMessageHooks(this);
  }
  if (the_icon == this) the_icon = nullptr;
}

TForm* TZrTrayIcon::OwnerForm() const {
  return dynamic_cast<TForm*>(Owner());
}

void TZrTrayIcon::Loaded() {
  TZrShellComponent::Loaded();
  loaded_ = true;
  if (active_) AddTrayIcon();
  if (icon_) {
    SetIcon(icon_.get());
  } else if (images_) {
    SetImages(images_);
  }
}

void TZrTrayIcon::Notification(TComponent* component, Operation operation) {
  TZrShellComponent::Notification(component, operation);
  if (operation != Operation::Remove) return;
  if (component == PopupMenu) PopupMenu = nullptr;
  if (component == images_) images_ = nullptr;
}

void TZrTrayIcon::AddTrayIcon() {
  if (icon_added_) return;
  if (!hooked_) HookOwnerWindow();
  icon_added_ = NotifyIcon(NIM_ADD);
  if (!icon_added_) throw EZrTrayIconError(kErrorAddingTrayIcon);
}

void TZrTrayIcon::RemoveTrayIcon() {
  if (!icon_added_) return;
  NotifyIcon(NIM_DELETE);
  icon_added_ = false;
}

bool TZrTrayIcon::NotifyIcon(DWORD operation) {
  NOTIFYICONDATAA record{};
  record.cbSize = kRecordSize;
  record.hWnd = notify_window_->Handle();
  record.uID = kIconId;
  record.uFlags = NIF_MESSAGE | NIF_ICON | (show_hint_ ? NIF_TIP : 0);
  record.uCallbackMessage = kCallbackMessage;
  record.hIcon = current_icon_ ? current_icon_.get() : Application().Icon();
  std::strncpy(record.szTip, hint_.c_str(), kTipLength);
  return Shell_NotifyIconA(operation, &record) != FALSE;
}

void TZrTrayIcon::UpdateIcon() {
  if (active_ && !NotifyIcon(NIM_MODIFY)) throw EZrTrayIconError(kTrayIconError);
}

void TZrTrayIcon::SetActive(bool active) {
  if (active) {
    AddTrayIcon();
    active_ = true;
    if (animate_resume_) SetAnimate(true);
  } else {
    if (animate_) {
      SetAnimate(false);
      animate_resume_ = true;
    }
    RemoveTrayIcon();
    active_ = false;
  }
}

void TZrTrayIcon::SetAnimate(bool animate) {
  if (animate == animate_) return;
  animate_ = animate;
  if (!active_) return;
  animate_resume_ = animate;
  if (animate) {
    if (!anim_timer_) {
      anim_timer_ = new TTimer(this);
      anim_timer_->SetEnabled(false);
      anim_timer_->OnTimer = [this](TObject*) { TimerTick(); };
    }
    if (interval_ == 0) interval_ = kDefaultAnimationInterval;
    anim_timer_->SetInterval(interval_);
  } else {
    if (anim_timer_) anim_timer_->SetEnabled(false);
    if (icon_) {
      current_icon_.reset(CopyIcon(icon_.get()));
    } else if (images_) {
      current_icon_ = images_->GetIcon(image_index_);
    }
    if (icon_added_) UpdateIcon();  // before the icon is added, it shows the right one anyway
  }
  if (anim_timer_) anim_timer_->SetEnabled(animate);
}

void TZrTrayIcon::TimerTick() {
  if (!images_ || !icon_added_) return;
  ShowImage(anim_index_);
  if (++anim_index_ >= images_->Count()) anim_index_ = 0;
}

void TZrTrayIcon::ShowImage(int index) {
  current_icon_ = images_->GetIcon(index);
  UpdateIcon();
}

void TZrTrayIcon::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (show_hint_ && icon_added_ && !NotifyIcon(NIM_MODIFY)) {
    throw EZrTrayIconError(kTrayIconError);
  }
}

void TZrTrayIcon::SetShowHint(bool show_hint) {
  show_hint_ = show_hint;
  if (icon_added_ && !NotifyIcon(NIM_MODIFY)) throw EZrTrayIconError(kTrayIconError);
}

void TZrTrayIcon::SetIcon(HICON icon) {
  UniqueIcon copy(icon ? CopyIcon(icon) : nullptr);  // `icon` may be our own
  icon_ = std::move(copy);
  current_icon_.reset(icon_ ? CopyIcon(icon_.get()) : nullptr);
  if (icon_added_) UpdateIcon();
}

void TZrTrayIcon::SetImages(TImageList* images) {
  images_ = images;
  if (loaded_ && !icon_ && images_) ShowImage(image_index_);
}

void TZrTrayIcon::SetImageIndex(int index) {
  image_index_ = index;
  if (!icon_added_) return;
  if (!images_) throw EZrTrayIconError(kImageListNotAssigned);
  ShowImage(index);
}

void TZrTrayIcon::SetInterval(UINT interval) {
  interval_ = interval;
  if (anim_timer_) anim_timer_->SetInterval(interval);
}

void TZrTrayIcon::MinimizeMainForm() {
  if (TForm* const form = Application().MainForm()) {
    PostMessageA(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  }
}

void TZrTrayIcon::HookOwnerWindow() {
  TForm* const form = OwnerForm();
  if (!form || Destroying() || hooked_) return;
  form->AddMessageHook(this, [this](TMessage& message) { return OwnerWindowProc(message); });
  hooked_ = true;
}

bool TZrTrayIcon::OwnerWindowProc(TMessage& message) {
  TForm* const form = OwnerForm();
  if (message.Msg == WM_WINDOWPOSCHANGED && start_count_ < 2) {
    // A form that starts minimised starts with only its icon.
    if (form->WindowState() == TWindowState::Minimized) {
      ShowWindow(form->Handle(), SW_HIDE);
      ++start_count_;
    } else {
      start_count_ = 2;
    }
    return false;
  }
  if (message.Msg != WM_SYSCOMMAND) return false;
  const WPARAM command = message.WParam & 0xFFF0;
  if (command == SC_MINIMIZE && OnMinimize) OnMinimize(this);
  const bool into_tray =
      (command == SC_MINIMIZE && MinimizeToTray) || (command == SC_CLOSE && CloseToTray);
  if (!into_tray || !active_) return false;
  try {
    HideIntoTray();
  } catch (...) {
    Application().HandleException(this);
  }
  return true;
}

void TZrTrayIcon::HideIntoTray() {
  AddTrayIcon();
  OwnerForm()->Hide();
}

bool TZrTrayIcon::TrayWindowProc(TMessage& message) {
  if (message.Msg == WM_QUERYENDSESSION) {
    message.Result = TRUE;
    return true;
  }
  if (message.Msg != kCallbackMessage) return false;
  // The callback's wParam is the icon's number, so the keys are read as they are now.
  const TShiftState shift = KeyboardShiftState();
  switch (message.LParam) {
    case WM_LBUTTONDOWN:
      if (OnClick) OnClick(this, TMouseButton::Left, shift);
      break;
    case WM_MBUTTONDOWN:
      if (OnClick) OnClick(this, TMouseButton::Middle, shift);
      break;
    case WM_LBUTTONDBLCLK:
      DoDblClick(TMouseButton::Left, shift);
      break;
    case WM_RBUTTONDBLCLK:
      DoDblClick(TMouseButton::Right, shift);
      break;
    case WM_MBUTTONDBLCLK:
      DoDblClick(TMouseButton::Middle, shift);
      break;
    case WM_RBUTTONDOWN:
      if (PopupMenu) {
        SetForegroundWindow(Application().Handle());
        Application().ProcessMessages();
        POINT cursor;
        GetCursorPos(&cursor);
        PopupMenu->AutoPopup = false;
        PopupMenu->PopupComponent = Owner();
        PopupMenu->Popup(cursor.x, cursor.y);
      }
      break;
    default:
      break;
  }
  return true;
}

void TZrTrayIcon::DoDblClick(TMouseButton button, TShiftState shift) {
  bool restore_app = true;
  if (OnDblClick) OnDblClick(this, button, shift, restore_app);
  if (restore_app) DoRestore();
}

void TZrTrayIcon::DoRestore() {
  if (OnRestore) OnRestore(this);
  TForm* const form = OwnerForm();
  if (form->WindowState() == TWindowState::Minimized && start_count_ >= 2) {
    form->SetWindowState(TWindowState::Normal);
  }
  form->Show();
  Application().Restore();
  form->BringToFront();
  if (HideOnRestore) RemoveTrayIcon();
}
