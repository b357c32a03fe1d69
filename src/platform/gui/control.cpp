#include "platform/gui/control.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/gui_errors.h"
#include "platform/gui/menu.h"
#include "platform/runtime/boundary.h"
#include "platform/runtime/module.h"

namespace {

constexpr char kControlProperty[] = "ZrControl";

// Every message that a control's window gets starts by finding the control. The window property
// that names it is kept by the system's window manager, a round trip away, so each thread keeps
// the controls of the windows it last served beside it. A window's messages come on the thread
// that made it, and that thread drops the window from its cache when the window goes.
constexpr std::size_t kCachedWindows = 16;

struct CachedControl {
  HWND window = nullptr;
  TWinControl* control = nullptr;
};

thread_local CachedControl tls_controls[kCachedWindows];

CachedControl& CacheSlot(HWND window) {
  constexpr std::uintptr_t kSpread = 0x9E3779B1u;  // a multiplier that spreads nearby handles
  const std::uintptr_t hash = reinterpret_cast<std::uintptr_t>(window) * kSpread;
  return tls_controls[(hash >> 16) % kCachedWindows];
}

void RememberControl(HWND window, TWinControl* control) {
  CacheSlot(window) = {window, control};
}

void ForgetControl(HWND window) {
  CachedControl& slot = CacheSlot(window);
  if (slot.window == window) slot = {};
}

void RegisterOwnClass(const std::string& name, UINT style) {
  WNDCLASSA existing{};
  if (GetClassInfoA(OwnModule(), name.c_str(), &existing)) return;
  WNDCLASSA window_class{};
  window_class.style = style;
  window_class.lpfnWndProc = ControlWindowProc;
  window_class.hInstance = OwnModule();
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.lpszClassName = name.c_str();
  if (!RegisterClassA(&window_class)) throw EOutOfResources("Cannot register window class " + name);
}

bool IsMouseMessage(UINT message) {
  return message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK;
}

}  // namespace

// TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.OnChange = [this] { FontChanged(); };
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_) parent_->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  const RECT bounds{left, top, left + width, top + height};
  if (EqualRect(&bounds, &bounds_)) return;
  bounds_ = bounds;
  BoundsChanged();
  if (parent_ && align_ != TAlign::None) parent_->AlignControls();
}

RECT TControl::ClientRect() const {
  return {0, 0, Width(), Height()};
}

void TControl::SetAlign(TAlign align) {
  align_ = align;
  if (parent_) parent_->AlignControls();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  VisibleChanged();
  if (parent_ && align_ != TAlign::None) parent_->AlignControls();
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
}

void TControl::SetText(const std::string& text) {
  text_ = text;
}

void TControl::SetColor(TColor color) {
  color_ = color;
  Invalidate();
}

TForm* TControl::ParentForm() const {
  const TControl* control = this;
  while (control->parent_) control = control->parent_;
  return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::KeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::Notification(TComponent* component, Operation operation) {
  TComponent::Notification(component, operation);
  if (operation == Operation::Remove && component == PopupMenu) PopupMenu = nullptr;
}

// TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Leaving the parent lays out the siblings, which ends in MoveWindow; the messages that sends pass
// through window procedures, and those let no exception out.
// NOLINTNEXTLINE(bugprone-exception-escape)
TWinControl::~TWinControl() {
  hooks_.clear();
  DestroyComponents();
  for (TControl* control : controls_) control->parent_ = nullptr;
  controls_.clear();
  DestroyHandle();
  SetParent(nullptr);
}

HWND TWinControl::Handle() {
  if (!handle_) CreateHandle();
  return handle_;
}

TWinControl* TWinControl::FromHandle(HWND window) {
  return window ? static_cast<TWinControl*>(GetPropA(window, kControlProperty)) : nullptr;
}

void TWinControl::CreateParams(CreateParameters& parameters) {
  parameters.class_name = ClassName();
  parameters.parent = Parent() ? Parent()->Handle() : nullptr;
}

void TWinControl::CreateHandle() {
  CreateParameters parameters;
  CreateParams(parameters);
  if (Parent() && Visible()) parameters.style |= WS_VISIBLE;
  if (!Enabled()) parameters.style |= WS_DISABLED;
  if (!parameters.system_class) RegisterOwnClass(parameters.class_name, parameters.class_style);

  const HWND window =
      CreateWindowExA(parameters.ex_style, parameters.class_name.c_str(), TControl::Text().c_str(),
                      parameters.style, Left(), Top(), Width(), Height(), parameters.parent,
                      nullptr, OwnModule(), parameters.system_class ? nullptr : this);
  if (!window) throw EOutOfResources("Cannot create a window of class " + parameters.class_name);
  if (parameters.system_class) {
    SetPropA(window, kControlProperty, this);
    handle_ = window;
    default_proc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlWindowProc)));
  }
  system_class_ = parameters.system_class;
  SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
  CreateWnd();
  for (TControl* control : controls_) {
    if (auto* child = dynamic_cast<TWinControl*>(control); child && !child->handle_) {
      child->CreateHandle();
    }
  }
  AlignControls();
}

void TWinControl::DestroyHandle() {
  if (handle_) DestroyWindow(handle_);  // WM_NCDESTROY detaches the window
}

void TWinControl::Detach() {
  ForgetControl(handle_);
  RemovePropA(handle_, kControlProperty);
  if (default_proc_ && default_proc_ != DefWindowProcA) {
    SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(default_proc_));
  }
  handle_ = nullptr;
  default_proc_ = nullptr;
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  if (handle_) {
    if (auto* child = dynamic_cast<TWinControl*>(control)) {
      if (child->handle_) {
        ::SetParent(child->handle_, handle_);
      } else {
        child->CreateHandle();
      }
    }
    AlignControls();
  }
}

void TWinControl::RemoveControl(TControl* control) {
  std::erase(controls_, control);
  if (handle_) AlignControls();
}

RECT TWinControl::ClientRect() const {
  RECT rect{0, 0, Width(), Height()};
  if (handle_) GetClientRect(handle_, &rect);
  return rect;
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::SetFocus() {
  ::SetFocus(Handle());
}

void TWinControl::SetText(const std::string& text) {
  TControl::SetText(text);
  if (handle_) SetWindowTextA(handle_, text.c_str());
}

std::string TWinControl::Text() const {
  if (!handle_) return TControl::Text();
  std::string text(GetWindowTextLengthA(handle_) + 1, '\0');
  text.resize(GetWindowTextA(handle_, text.data(), static_cast<int>(text.size())));
  return text;
}

void TWinControl::SetEnabled(bool enabled) {
  TControl::SetEnabled(enabled);
  if (handle_) EnableWindow(handle_, enabled);
}

void TWinControl::SetColor(TColor color) {
  background_.SetColor(color);
  TControl::SetColor(color);
}

HBRUSH TWinControl::BackgroundBrush() {
  if (background_.Color() != Color()) background_.SetColor(Color());
  return background_.Handle();
}

void TWinControl::BoundsChanged() {
  if (handle_) MoveWindow(handle_, Left(), Top(), Width(), Height(), TRUE);
}

void TWinControl::VisibleChanged() {
  if (handle_) ShowWindow(handle_, Visible() ? SW_SHOW : SW_HIDE);
}

void TWinControl::FontChanged() {
  if (handle_) SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
}

void TWinControl::AlignControls() {
  RECT rest = ClientRect();
  for (const TAlign pass :
       {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client}) {
    for (TControl* control : controls_) {
      if (control->Align() != pass || !control->Visible()) continue;
      const int width = control->Width();
      const int height = control->Height();
      RECT& place = control->bounds_;
      switch (pass) {
        case TAlign::Top:
          place = {rest.left, rest.top, rest.right, rest.top + height};
          rest.top += height;
          break;
        case TAlign::Bottom:
          place = {rest.left, rest.bottom - height, rest.right, rest.bottom};
          rest.bottom -= height;
          break;
        case TAlign::Left:
          place = {rest.left, rest.top, rest.left + width, rest.bottom};
          rest.left += width;
          break;
        case TAlign::Right:
          place = {rest.right - width, rest.top, rest.right, rest.bottom};
          rest.right -= width;
          break;
        case TAlign::Client:
        case TAlign::None:
          place = rest;
          break;
      }
      control->BoundsChanged();
    }
  }
}

void TWinControl::AddMessageHook(TComponent* hooker, TMessageHook hook) {
  hooks_.push_back({hooker, std::move(hook)});
}

void TWinControl::RemoveMessageHooks(TComponent* hooker) {
  std::erase_if(hooks_, [hooker](const Hook& hook) { return hook.hooker == hooker; });
}

void TWinControl::Dispatch(TMessage& message) {
  const std::vector<Hook> hooks = hooks_;  // a hook may add or remove hooks
  for (auto hook = hooks.rbegin(); hook != hooks.rend(); ++hook) {
    if (hook->hook(message)) return;
  }
  WndProc(message);
}

void TWinControl::DefaultHandler(TMessage& message) {
  message.Result = CallWindowProcA(default_proc_ ? default_proc_ : DefWindowProcA, handle_,
                                   message.Msg, message.WParam, message.LParam);
}

void TWinControl::ParentNotify(TMessage& message) {
  switch (message.Msg) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      const auto dc = reinterpret_cast<HDC>(message.WParam);
      SetTextColor(dc, ColorToRGB(Font().Color()));
      SetBkColor(dc, ColorToRGB(Color()));
      message.Result = reinterpret_cast<LRESULT>(BackgroundBrush());
      break;
    }
    case WM_COMMAND:
      if (HIWORD(message.WParam) == BN_CLICKED && system_class_) Click();
      break;
    default:
      break;
  }
}

bool TWinControl::HandleMouse(TMessage& message) {
  const int x = GET_X_LPARAM(message.LParam);
  const int y = GET_Y_LPARAM(message.LParam);
  TShiftState shift = MouseShiftState(message.WParam);
  switch (message.Msg) {
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      shift.bits |= TShiftState::Double;
      if (message.Msg == WM_LBUTTONDBLCLK) DblClick();
      [[fallthrough]];
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      const TMouseButton button =
          message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK   ? TMouseButton::Left
          : message.Msg == WM_RBUTTONDOWN || message.Msg == WM_RBUTTONDBLCLK ? TMouseButton::Right
                                                                             : TMouseButton::Middle;
      if (button == TMouseButton::Left && !system_class_) {
        mouse_down_ = true;
        SetCapture(handle_);
      }
      MouseDown(button, shift, x, y);
      break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const TMouseButton button = message.Msg == WM_LBUTTONUP   ? TMouseButton::Left
                                  : message.Msg == WM_RBUTTONUP ? TMouseButton::Right
                                                                : TMouseButton::Middle;
      if (button == TMouseButton::Left && mouse_down_) {
        mouse_down_ = false;
        if (GetCapture() == handle_) ReleaseCapture();
        const RECT client = ClientRect();
        const POINT point{x, y};
        if (PtInRect(&client, point)) Click();
      }
      MouseUp(button, shift, x, y);
      break;
    }
    default:
      return false;
  }
  return true;
}

bool TWinControl::HandleKey(TMessage& message) {
  auto key = static_cast<WORD>(message.WParam);
  const TShiftState shift = KeyboardShiftState();
  TForm* const form = ParentForm();
  if (form && form != this && form->KeyPreview) form->PreviewKey(key, shift);
  if (key != 0) KeyDown(key, shift);
  return key == 0;
}

void TWinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_COMMAND:
      if (message.LParam != 0) {
        if (TWinControl* child = FromHandle(reinterpret_cast<HWND>(message.LParam))) {
          child->ParentNotify(message);
          return;
        }
      } else if (HIWORD(message.WParam) == 0 &&
                 TMenuItem::DispatchCommand(LOWORD(message.WParam))) {
        return;
      }
      break;
    case WM_NOTIFY:
      if (TWinControl* child = FromHandle(reinterpret_cast<NMHDR*>(message.LParam)->hwndFrom)) {
        child->ParentNotify(message);
        return;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      if (TWinControl* child = FromHandle(reinterpret_cast<HWND>(message.LParam))) {
        child->ParentNotify(message);
        return;
      }
      break;
    case WM_ERASEBKGND:
      if (!system_class_) {
        const RECT client = ClientRect();
        FillRect(reinterpret_cast<HDC>(message.WParam), &client, BackgroundBrush());
        message.Result = 1;
        return;
      }
      break;
    case WM_SETCURSOR:
      if (LOWORD(message.LParam) == HTCLIENT && reinterpret_cast<HWND>(message.WParam) == handle_) {
        if (ApplyScreenCursor()) {
          message.Result = TRUE;
          return;
        }
        if (Cursor != TCursor::Default) {
          ShowCursorShape(Cursor);
          message.Result = TRUE;
          return;
        }
      }
      break;
    case WM_CONTEXTMENU:
      if (PopupMenu && PopupMenu->AutoPopup) {
        POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
        if (point.x == -1 && point.y == -1) GetCursorPos(&point);
        PopupMenu->PopupComponent = this;
        PopupMenu->Popup(point.x, point.y);
        return;
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (HandleKey(message)) return;
      break;
    case WM_SIZE:
    case WM_MOVE: {
      DefaultHandler(message);
      RECT place;
      GetWindowRect(handle_, &place);
      if (const HWND parent = GetParent(handle_);
          parent && (GetWindowLongA(handle_, GWL_STYLE) & WS_CHILD)) {
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
      }
      if (!IsIconic(handle_)) bounds_ = place;
      if (message.Msg == WM_SIZE) {
        AlignControls();
        Resize();
      }
      return;
    }
    case WM_NCDESTROY:
      DefaultHandler(message);
      Detach();
      return;
    default:
      if (IsMouseMessage(message.Msg)) HandleMouse(message);
      break;
  }
  DefaultHandler(message);
}

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* const control =
        static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    if (control) {
      SetPropA(window, kControlProperty, control);
      RememberControl(window, control);
      control->handle_ = window;
      control->default_proc_ = DefWindowProcA;
    }
  }
  TWinControl* control = nullptr;
  if (const CachedControl& cached = CacheSlot(window); cached.window == window) {
    control = cached.control;
  } else if ((control = TWinControl::FromHandle(window))) {
    RememberControl(window, control);
  }
  if (!control) return DefWindowProcA(window, message, wparam, lparam);
  TMessage call{message, wparam, lparam};
  RunGuarded([&] { control->Dispatch(call); }, [&] { Application().HandleException(control); });
  return call.Result;
}
