#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "components/shell_messages.h"
#include "platform/gui/message.h"
#include "platform/gui/utility_window.h"
#include "platform/runtime/gdi_handles.h"

class TForm;
class TImageList;
class TPopupMenu;
class TTimer;

using TTrayClickEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift)>;
using TTrayDblClickEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, bool& restore_app)>;

/// The icon of its owner form in the notification area. It reports clicks on the icon, shows a
/// popup menu on a right click (by default "&Shutdown" and "&Restore"), and sees the owner's
/// messages first, so that minimising (MinimizeToTray) or closing (CloseToTray) hides the form
/// into the notification area instead. A double click restores the form unless OnDblClick says
/// otherwise. One per application; the owner must be a form.
///
/// The icon shown is Icon when it holds one, else image ImageIndex of Images, else the
/// application's icon. While Animate is on, a timer shows the images of Images in turn.
///
/// The icon is added when the form has finished loading (Loaded) while Active is on. Its events
/// run inside a boundary: an exception there ends in the application's HandleException.
class TZrTrayIcon : public TZrShellComponent {
 public:
  /// Throws "Cannot have more than one ZrTrayIcon per application" when another form has one.
  explicit TZrTrayIcon(TComponent* owner);
  ~TZrTrayIcon() override;

  /// The message that the notification area sends to the icon's window, and the icon's number.
  static constexpr UINT kCallbackMessage = 0x6FF;
  static constexpr UINT kIconId = 2;

  bool Active() const { return active_; }
  void SetActive(bool active);
  /// Every Interval milliseconds the next image of Images; without Images the timer only runs.
  bool Animate() const { return animate_; }
  void SetAnimate(bool animate);
  const std::string& Hint() const { return hint_; }
  /// The first 63 characters are shown.
  void SetHint(const std::string& hint);
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool show_hint);
  /// Copied; null shows an image of Images, or else the application's icon.
  void SetIcon(HICON icon);
  HICON Icon() const { return icon_.get(); }
  TImageList* Images() const { return images_; }
  /// Shows image ImageIndex unless Icon holds one. The list stays its owner's; one of the same
  /// owner is forgotten when it is freed.
  void SetImages(TImageList* images);
  int ImageIndex() const { return image_index_; }
  /// Shows that image once the icon is in the notification area. Throws "ImageList is not
  /// assigned" there without Images.
  void SetImageIndex(int index);
  UINT Interval() const { return interval_; }
  /// Milliseconds between the images of the animation.
  void SetInterval(UINT interval);

  bool CloseToTray = true;
  bool MinimizeToTray = false;
  bool HideOnRestore = false;
  TPopupMenu* PopupMenu = nullptr;

  TTrayClickEvent OnClick;
  TTrayDblClickEvent OnDblClick;
  std::function<void(TObject* sender)> OnMinimize;
  std::function<void(TObject* sender)> OnRestore;

  /// Brings the owner form back from the notification area.
  void RestoreFromTray() { DoRestore(); }
  /// Sends the main form the command to minimise, which takes the way that MinimizeToTray says.
  void MinimizeMainForm();

  /// Whether the icon is in the notification area now, and the icon it shows there (null for the
  /// application's icon).
  bool IconAdded() const { return icon_added_; }
  HICON CurrentIcon() const { return current_icon_.get(); }
  HWND NotifyWindow() const { return notify_window_->Handle(); }

  void Loaded() override;

 protected:
  void Notification(TComponent* component, Operation operation) override;

 private:
  TForm* OwnerForm() const;
  void AddTrayIcon();
  void RemoveTrayIcon();
  bool NotifyIcon(DWORD operation);
  void UpdateIcon();
  void HookOwnerWindow();
  bool OwnerWindowProc(TMessage& message);
  bool TrayWindowProc(TMessage& message);
  void DoDblClick(TMouseButton button, TShiftState shift);
  void DoRestore();
  void HideIntoTray();
  void ShowImage(int index);
  void TimerTick();

  bool active_ = true;
  bool animate_ = false;
  bool animate_resume_ = false;
  std::string hint_;
  bool show_hint_ = true;
  UINT interval_ = 250;
  UniqueIcon icon_;
  UniqueIcon current_icon_;
  TImageList* images_ = nullptr;
  int image_index_ = 0;
  int anim_index_ = 0;
  bool loaded_ = false;
  bool icon_added_ = false;
  bool hooked_ = false;
  int start_count_ = 0;
  TPopupMenu* default_menu_ = nullptr;
  TTimer* anim_timer_ = nullptr;
  std::unique_ptr<TUtilityWindow> notify_window_;
};
