#include "platform/gui/form.h"

#include "platform/gui/application.h"
#include "platform/gui/menu.h"

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  TControl::SetVisible(false);
  SetBounds(CW_USEDEFAULT, CW_USEDEFAULT, 320, 240);
  Application().RegisterForm(this);
}

TForm::~TForm() {
  if (created_ && OnDestroy) OnDestroy(this);
  DestroyComponents();
  DestroyHandle();
  Application().UnregisterForm(this);
}

void TForm::AfterConstruction() {
  HandleNeeded();
  for (TComponent* component : std::vector<TComponent*>(Components())) component->Loaded();
  Loaded();
  created_ = true;
  if (OnCreate) OnCreate(this);
  if (Visible()) VisibleChanged();
}

void TForm::CreateParams(CreateParameters& parameters) {
  TWinControl::CreateParams(parameters);
  parameters.parent = nullptr;
  parameters.style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  switch (BorderStyle) {
    case TBorderStyle::Sizeable:
      parameters.style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME;
      break;
    case TBorderStyle::Single:
      parameters.style |= WS_OVERLAPPED | WS_CAPTION | WS_BORDER;
      break;
    case TBorderStyle::Dialog:
      parameters.style |= WS_POPUP | WS_CAPTION | WS_DLGFRAME;
      parameters.ex_style |= WS_EX_DLGMODALFRAME;
      break;
    case TBorderStyle::ToolWindow:
      parameters.style |= WS_POPUP | WS_CAPTION | WS_THICKFRAME;
      parameters.ex_style |= WS_EX_TOOLWINDOW;
      break;
    case TBorderStyle::None:
      parameters.style |= WS_POPUP;
      break;
  }
  if (BorderStyle != TBorderStyle::None && BorderIcons.system_menu) {
    parameters.style |= WS_SYSMENU;
    if (BorderIcons.minimize) parameters.style |= WS_MINIMIZEBOX;
    if (BorderIcons.maximize) parameters.style |= WS_MAXIMIZEBOX;
    if (BorderIcons.help) parameters.ex_style |= WS_EX_CONTEXTHELP;
  }
}

void TForm::SetClientSize(int width, int height) {
  RECT rect{0, 0, width, height};
  CreateParameters parameters;
  CreateParams(parameters);
  AdjustWindowRectEx(&rect, parameters.style, FALSE, parameters.ex_style);
  SetBounds(Left(), Top(), rect.right - rect.left, rect.bottom - rect.top);
}

TWindowState TForm::WindowState() const {
  if (HandleAllocated()) {
    const HWND window = const_cast<TForm*>(this)->Handle();
    if (IsIconic(window)) return TWindowState::Minimized;
    if (IsZoomed(window)) return TWindowState::Maximized;
    return TWindowState::Normal;
  }
  return TWindowState::Normal;
}

void TForm::SetWindowState(TWindowState state) {
  const HWND window = Handle();
  if (!IsWindowVisible(window)) {
    // Changes the state without showing the window.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    placement.showCmd = SW_HIDE;
    SetWindowPlacement(window, &placement);
    if (state == TWindowState::Normal && IsIconic(window)) {
      ShowWindow(window, SW_RESTORE);
      ShowWindow(window, SW_HIDE);
    } else if (state == TWindowState::Minimized) {
      ShowWindow(window, SW_MINIMIZE);
      ShowWindow(window, SW_HIDE);
    }
    return;
  }
  ShowWindow(window, state == TWindowState::Minimized   ? SW_MINIMIZE
                     : state == TWindowState::Maximized ? SW_MAXIMIZE
                                                        : SW_RESTORE);
}

void TForm::CreateWnd() {
  SetIcon(icon_);
}

void TForm::SetIcon(HICON icon) {
  icon_ = icon;
  if (HandleAllocated()) {
    const HICON shown = icon_ ? icon_ : Application().Icon();
    SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(shown));
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(shown));
  }
}

void TForm::Close() {
  bool can_close = true;
  if (OnCloseQuery) OnCloseQuery(this, can_close);
  if (!can_close) return;
  TCloseAction action = TCloseAction::Hide;
  if (OnClose) OnClose(this, action);
  switch (action) {
    case TCloseAction::None:
      return;
    case TCloseAction::Minimize:
      SetWindowState(TWindowState::Minimized);
      return;
    case TCloseAction::Hide:
    case TCloseAction::Free:
      Hide();
      break;
  }
  if (Application().MainForm() == this) Application().Terminate();
}

void TForm::BringToFront() {
  Show();
  SetForegroundWindow(Handle());
  BringWindowToTop(Handle());
}

void TForm::VisibleChanged() {
  if (!HandleAllocated() || !created_) return;
  if (Visible()) {
    ShowWindow(Handle(), IsIconic(Handle()) ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
    if (OnShow) OnShow(this);
  } else {
    ShowWindow(Handle(), SW_HIDE);
    if (OnHide) OnHide(this);
  }
}

void TForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CLOSE:
      Close();
      return;
    case WM_SHOWWINDOW:
      // The system hides and shows owned windows by itself; keep Visible true to the window.
      DefaultHandler(message);
      return;
    case WM_ACTIVATEAPP:
      DefaultHandler(message);
      if (Application().MainForm() == this) Application().Activated(message.WParam != 0);
      return;
    case WM_SIZE:
      TWinControl::WndProc(message);
      if (Application().MainForm() == this) Application().MainFormSized(message.WParam);
      return;
    case WM_DESTROY:
      DefaultHandler(message);
      return;
    default:
      TWinControl::WndProc(message);
  }
}
