#pragma once

#include <windows.h>

#include <functional>

#include "platform/gui/control.h"

enum class TWindowState { Normal, Minimized, Maximized };
enum class TCloseAction { None, Hide, Free, Minimize };
enum class TBorderStyle { Sizeable, Single, Dialog, ToolWindow, None };
struct TBorderIcons {
  bool system_menu = true;
  bool minimize = true;
  bool maximize = true;
  bool help = false;
};

/// A top-level window laid out in code: a derived constructor makes the components (owned by the
/// form) and sets their parents. Its window class is registered under the name of the form's
/// class (TfZrSrvr for a class TfZrSrvr), so that other programs can find it.
///
/// Made through Application().CreateForm, which then makes the window, runs Loaded for the
/// components and the form, then OnCreate, and shows the form when Visible is set.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  /// Set bounds apply to the whole window; these set the client area.
  void SetClientSize(int width, int height);

  TBorderStyle BorderStyle = TBorderStyle::Sizeable;
  TBorderIcons BorderIcons;
  /// The form sees key presses before its controls do.
  bool KeyPreview = false;

  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);

  /// The form's icon, which the form does not own; null takes the application's.
  void SetIcon(HICON icon);
  HICON Icon() const { return icon_; }

  /// Asks OnCloseQuery, then OnClose. Hiding the main form, or freeing it, ends the message loop.
  void Close();
  /// Shows the form and brings it to the front.
  void BringToFront();

  std::function<void(TObject* sender)> OnCreate;
  std::function<void(TObject* sender)> OnDestroy;
  std::function<void(TObject* sender, bool& can_close)> OnCloseQuery;
  /// The action starts as Hide.
  std::function<void(TObject* sender, TCloseAction& action)> OnClose;
  std::function<void(TObject* sender)> OnShow;
  std::function<void(TObject* sender)> OnHide;

  /// The key preview: runs the form's key handling for a key that a control received.
  void PreviewKey(WORD& key, TShiftState shift) { KeyDown(key, shift); }

  /// What CreateForm runs after the constructor.
  void AfterConstruction();

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(CreateParameters& parameters) override;
  void VisibleChanged() override;
  void CreateWnd() override;

 private:
  HICON icon_ = nullptr;
  bool created_ = false;
};
