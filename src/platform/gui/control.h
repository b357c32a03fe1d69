#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/component.h"
#include "platform/gui/graphics.h"
#include "platform/gui/message.h"
#include "platform/gui/screen_cursor.h"

class TPopupMenu;
class TWinControl;
class TForm;

enum class TAlign { None, Top, Bottom, Left, Right, Client };

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
/// Setting the key to 0 swallows it.
using TKeyEvent = std::function<void(TObject* sender, WORD& key, TShiftState shift)>;

/// What every control has: a place in its parent, alignment, visibility, text, colour, font,
/// a popup menu and the mouse and key events. Every control here has a window of its own (see
/// TWinControl); geometry set before the window exists is applied when it is made.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);

  TWinControl* Parent() const { return parent_; }
  /// Moves the control into a parent; its window is made once the parent's exists.
  virtual void SetParent(TWinControl* parent);

  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.right - bounds_.left; }
  int Height() const { return bounds_.bottom - bounds_.top; }
  RECT BoundsRect() const { return bounds_; }
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  /// The size inside the control's border, from (0, 0).
  virtual RECT ClientRect() const;
  int ClientWidth() const { return ClientRect().right; }
  int ClientHeight() const { return ClientRect().bottom; }

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  /// The caption of a form, button or panel; the text of an edit.
  virtual std::string Text() const { return text_; }
  virtual void SetText(const std::string& text);

  TColor Color() const { return color_; }
  virtual void SetColor(TColor color);
  TFont& Font() { return font_; }

  TCursor Cursor = TCursor::Default;
  TPopupMenu* PopupMenu = nullptr;
  int Tag = 0;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TKeyEvent OnKeyDown;

  /// The form that the control lies on, or null.
  TForm* ParentForm() const;

  /// Repaints the control soon.
  virtual void Invalidate() = 0;

 protected:
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void Resize();
  /// The window's place and size changed: applies them.
  virtual void BoundsChanged() = 0;
  virtual void VisibleChanged() = 0;
  virtual void FontChanged() {}

  void Notification(TComponent* component, Operation operation) override;

  RECT bounds_{0, 0, 0, 0};

 private:
  friend class TWinControl;

  TWinControl* parent_ = nullptr;
  TAlign align_ = TAlign::None;
  bool visible_ = true;
  bool enabled_ = true;
  std::string text_;
  TColor color_ = clBtnFace;
  TFont font_;
};

/// The window procedure of every control's window.
LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

/// Sees a control's messages before it does; true when it has dealt with one.
using TMessageHook = std::function<bool(TMessage& message)>;

/// A control with a window. Its window procedure runs inside a boundary: an exception or fault
/// in it, or in anything it calls (system code included), ends in the application's
/// HandleException and the program goes on.
///
/// The window is made on first use of Handle, and with its parent's; its children's windows are
/// made with it. A derived class chooses the window class in CreateParams; a class of the
/// system's (EDIT, BUTTON, ...) is subclassed, and its messages reach WndProc as well.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded() { Handle(); }

  const std::vector<TControl*>& Controls() const { return controls_; }

  RECT ClientRect() const override;
  void Invalidate() override;
  /// Paints what is invalid now.
  void Update();
  void SetFocus();

  void SetText(const std::string& text) override;
  std::string Text() const override;
  void SetEnabled(bool enabled) override;
  void SetColor(TColor color) override;

  /// Lays the aligned children out in the client area: top ones downwards from the top, bottom
  /// ones upwards from the bottom, then left and right ones, and a client one in what is left.
  void AlignControls();

  /// A hook sees every message first, newest hook first, until one deals with it.
  void AddMessageHook(TComponent* hooker, TMessageHook hook);
  void RemoveMessageHooks(TComponent* hooker);

  /// Handles a message; the default is DefaultHandler. Derived classes add cases and call this.
  virtual void WndProc(TMessage& message);
  /// What the window's class does with the message.
  void DefaultHandler(TMessage& message);

  /// The control whose window this is, or null.
  static TWinControl* FromHandle(HWND window);

 protected:
  struct CreateParameters {
    std::string class_name;  // the class's own name, or a system class to subclass
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    DWORD ex_style = 0;
    UINT class_style = CS_DBLCLKS;
    bool system_class = false;
    HWND parent = nullptr;
  };
  virtual void CreateParams(CreateParameters& parameters);
  /// After the window is made, before the children's are.
  virtual void CreateWnd() {}
  /// A notification that the parent passes on: WM_COMMAND (code in the high word of WParam),
  /// WM_NOTIFY and WM_CTLCOLOR*. The default gives the control's colours.
  virtual void ParentNotify(TMessage& message);
  void DestroyHandle();
  /// A brush of the control's colour, for painting its background.
  HBRUSH BackgroundBrush();

  void BoundsChanged() override;
  void VisibleChanged() override;
  void FontChanged() override;

 private:
  friend class TControl;
  friend LRESULT CALLBACK ControlWindowProc(HWND, UINT, WPARAM, LPARAM);

  void CreateHandle();
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void Dispatch(TMessage& message);
  bool HandleMouse(TMessage& message);
  bool HandleKey(TMessage& message);
  void Detach();

  HWND handle_ = nullptr;
  WNDPROC default_proc_ = nullptr;
  std::vector<TControl*> controls_;
  struct Hook {
    TComponent* hooker;
    TMessageHook hook;
  };
  std::vector<Hook> hooks_;
  TBrush background_;
  bool system_class_ = false;
  bool mouse_down_ = false;
};
