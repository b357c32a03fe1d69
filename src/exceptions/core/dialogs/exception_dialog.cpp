#include "exceptions/core/dialogs/exception_dialog.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <string>

#include "exceptions/core/dialogs/dialog_chrome.h"
#include "exceptions/core/dialogs/dialog_ids.h"
#include "exceptions/core/dialogs/dialog_keys.h"
#include "exceptions/core/dialogs/dialog_session.h"
#include "exceptions/core/util/ini_file.h"
#include "platform/runtime/module.h"
#include "platform/runtime/text.h"

namespace {

constexpr UINT_PTR kPaintCheckTimer = 1;
// Lengths in pixels of a 96-DPI screen.
constexpr int kMessageLeft = 48;
constexpr int kMessageTop = 8;
constexpr int kDetailsMessageHeight = 42;
constexpr int kMessageRightMargin = 8;
constexpr int kTabTop = 52;
constexpr int kBelowTabs = 90;  // the tab area's bottom above the client area's, less the extra
constexpr int kButtonHeight = 25;
constexpr int kButtonRowAbove = 32;  // the button row's top above the client area's bottom
constexpr int kButtonMargin = 5;
constexpr int kCheckHeight = 16;
constexpr int kCheckMargin = 4;
constexpr int kChecksBelowRow = 34;
constexpr int kScreenshotLeft = 23;
constexpr int kLinkHeight = 13;
constexpr int kErrorLeft = 7;
constexpr int kErrorTop = 8;
// The tab control's room around a label and its least tab width on a standard screen, which it
// keeps in pixels on any other.
constexpr int kTabPaddingX = 6;
constexpr int kTabPaddingY = 3;
constexpr int kTabLeastWidth = 54;
constexpr COLORREF kLinkColour = RGB(0, 0, 128);
constexpr char kCheckGap[] = "    ";

const int kFlatControls[] = {OL_ID_OK,   OL_ID_TERMINATE,  OL_ID_DETAILS,
                             OL_ID_SEND, OL_ID_SCREENSHOT, OL_ID_COPY};

bool Has(DialogOption option) {
  return Session().Settings().DialogOptions.Has(option);
}

void SetText(HWND dialog, int id, const std::string& text) {
  SetDlgItemTextA(dialog, id, text.c_str());
}

void SetFont(HWND dialog, int id, HFONT font) {
  SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Place(HWND dialog, int id, int x, int y, int width, int height) {
  SetWindowPos(GetDlgItem(dialog, id), nullptr, x, y, width, height, SWP_NOZORDER);
}

int TextWidthIn(HWND window, HFONT font, std::string_view text) {
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return size.cx;
}

int IniNumber(const char* key, int fallback) {
  return SettingNumber(
      ReadIniString(kSettingsFile, kCoordinatesSection, key, std::to_string(fallback)), fallback);
}

void LoadDialogPlacement() {
  DialogSession& s = Session();
  s.placement = LoadPlacementValues(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                    s.extra_height, s.fonts.dpi, IniNumber);
}

void SaveDialogPlacement() {
  const DialogSession& s = Session();
  if (!s.placement_recorded) return;
  auto write = [](const char* key, int value) {
    WriteIniString(kSettingsFile, kCoordinatesSection, key, std::to_string(value));
  };
  if (s.placement.state == 1) {
    write("Width", s.placement.width);
    write("Height", s.placement.height - s.extra_height);
    write("Left", s.placement.left);
    write("Top", s.placement.top);
  }
  write("WindowsState", s.placement.state);
}

void SetNormalRectangle(HWND dialog, int left, int top, int width, int height, int show) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(dialog, &placement);
  placement.rcNormalPosition = {left, top, left + width, top + height};
  placement.showCmd = show;
  SetWindowPlacement(dialog, &placement);
}

void ToggleStyle(HWND dialog, int index, LONG bits, bool on) {
  const LONG style = GetWindowLongA(dialog, index);
  SetWindowLongA(dialog, index, on ? style | bits : style & ~bits);
}

void SetDetailsMode(HWND dialog, bool on) {
  DialogSession& s = Session();
  // Only a maximized dialog is restored first: a dialog still being set up must not show itself
  // before it is laid out, or it would appear where its template puts it and then jump.
  if (!on && IsZoomed(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  if (!s.own_look) {
    for (int id : kFlatControls) ToggleStyle(GetDlgItem(dialog, id), GWL_STYLE, BS_FLAT, false);
  }
  ToggleStyle(dialog, GWL_STYLE, WS_THICKFRAME | WS_MAXIMIZEBOX | (s.own_look ? 0 : WS_SYSMENU),
              on);
  SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  const std::string& details = s.Text(TextId::DetailsButton);
  if (on) {
    SetText(dialog, OL_ID_DETAILS, "<< " + details);
    SetText(dialog, OL_ID_MESSAGE, s.Text(TextId::ErrorMessage));
    LoadDialogPlacement();
    s.placement_recorded = true;
    ShowWindow(GetDlgItem(dialog, OL_ID_TABS), SW_SHOW);
    if (s.page) ShowWindow(s.page, SW_SHOW);
    SetNormalRectangle(dialog, s.placement.left, s.placement.top, s.placement.width,
                       s.placement.height + s.extra_height, s.placement.state);
    return;
  }
  SetText(dialog, OL_ID_DETAILS, details + " >>");
  SetText(dialog, OL_ID_MESSAGE, s.input->message);
  HFONT font = s.fonts.dialog.get();
  const std::string check_line =
      s.Text(TextId::SendCheckBox) + kCheckGap + s.Text(TextId::CopyCheckBox);
  TEXTMETRICA metrics{};
  {
    HDC dc = GetDC(dialog);
    HGDIOBJ previous = SelectObject(dc, font);
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
  }
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const CompactMetrics compact{GetSystemMetrics(SM_CXFRAME),
                               GetSystemMetrics(SM_CYFRAME),
                               s.caption_height,
                               static_cast<int>(metrics.tmHeight),
                               static_cast<int>(work.bottom - work.top) - s.extra_height,
                               s.fonts.dpi};
  const CompactLayout layout =
      CompactDialogLayout(s.input->message, check_line, compact,
                          [&](std::string_view line) { return TextWidthIn(dialog, font, line); });
  const int height = layout.dialog_height + s.extra_height;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - layout.dialog_width) / 2;
  // A message taller than the work area is cut off there, so that the buttons stay reachable.
  const int top = work.top + std::max<int>((work.bottom - work.top - height) / 2, 0);
  ShowWindow(GetDlgItem(dialog, OL_ID_TABS), SW_HIDE);
  if (s.page) ShowWindow(s.page, SW_HIDE);
  Place(dialog, OL_ID_MESSAGE, Scaled(kMessageLeft, s.fonts.dpi), Scaled(kMessageTop, s.fonts.dpi),
        layout.text_width, layout.text_height);
  SetNormalRectangle(dialog, left, top, layout.dialog_width, height, SW_SHOWNORMAL);
  SetWindowPos(dialog, nullptr, left, top, layout.dialog_width, height, SWP_NOZORDER);
}

void Layout(HWND dialog, int w, int h) {
  DialogSession& s = Session();
  const int e = s.extra_height;
  const auto px = [&](int length) { return Scaled(length, s.fonts.dpi); };
  const int tab_margin = px(kTabMargin);
  Place(dialog, OL_ID_TABS, tab_margin, px(kTabTop), w - 2 * tab_margin, h - px(kBelowTabs) - e);
  if (s.details) {
    const int left = px(kMessageLeft);
    Place(dialog, OL_ID_MESSAGE, left, px(kMessageTop), w - left - px(kMessageRightMargin),
          px(kDetailsMessageHeight));
  }
  HFONT font = s.fonts.dialog.get();
  const int b = ButtonWidth(
      {s.Text(TextId::OkButton), s.Text(TextId::TerminateButton), s.Text(TextId::RestartButton),
       "<< " + s.Text(TextId::DetailsButton)},
      [&](std::string_view text) { return TextWidthIn(dialog, font, text); }, s.fonts.dpi);
  const int y = h - e - px(kButtonRowAbove);
  const int button_height = px(kButtonHeight), button_margin = px(kButtonMargin);
  Place(dialog, OL_ID_OK, (w - b) / 2, y, b, button_height);
  Place(dialog, OL_ID_TERMINATE, button_margin, y, b, button_height);
  ShowWindow(GetDlgItem(dialog, OL_ID_TERMINATE), s.terminate_shown ? SW_SHOW : SW_HIDE);
  const int check_margin = px(kCheckMargin), check_height = px(kCheckHeight);
  const int checks_top = y + px(kChecksBelowRow);
  const int c = (w - 2 * check_margin) / 2;
  Place(dialog, OL_ID_SEND, check_margin, checks_top, c, check_height);
  Place(dialog, OL_ID_COPY, w - c - check_margin, checks_top, c, check_height);
  Place(dialog, OL_ID_SCREENSHOT, px(kScreenshotLeft), checks_top + check_height, w / 2,
        check_height);
  ShowWindow(GetDlgItem(dialog, OL_ID_RULE), SW_HIDE);
  const int link_width = TextWidthIn(dialog, s.fonts.link.get(), s.Text(TextId::SupportLink));
  const int link_top = checks_top + (s.copy_offered ? check_height : 0);
  s.link = {w - check_margin - link_width, link_top, w - check_margin, link_top + px(kLinkHeight)};
  Place(dialog, OL_ID_DETAILS, w - b - button_margin, y, b, button_height);
  ShowWindow(GetDlgItem(dialog, OL_ID_DETAILS),
             Has(DialogOption::DetailsButton) ? SW_SHOW : SW_HIDE);
  InvalidateRect(dialog, nullptr, TRUE);
  PlaceTabPage();
}

void RecordSize(HWND dialog, WPARAM kind) {
  DialogSession& s = Session();
  if (kind == SIZE_MAXIMIZED) {
    s.placement.state = 3;
  } else if (kind == SIZE_MINIMIZED) {
    s.placement.state = 6;
  } else if (s.details) {
    RECT r;
    GetWindowRect(dialog, &r);
    s.placement.state = 1;
    s.placement.width = r.right - r.left;
    s.placement.height = r.bottom - r.top;
  }
}

void DrawSupportLink(HWND dialog) {
  DialogSession& s = Session();
  if (!s.link_shown) return;
  HDC dc = GetDC(dialog);
  HGDIOBJ previous = SelectObject(dc, s.fonts.link.get());
  SetTextColor(dc, kLinkColour);
  SetBkMode(dc, TRANSPARENT);
  if (s.hover) SetCursor(LoadCursor(nullptr, IDC_HAND));
  FillRect(dc, &s.link, s.background.get());
  const std::string& text = s.Text(TextId::SupportLink);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &s.link,
            DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT);
  SelectObject(dc, previous);
  ReleaseDC(dialog, dc);
}

void PaintErrorSign(HWND dialog) {
  DialogSession& s = Session();
  PAINTSTRUCT paint;
  BeginPaint(dialog, &paint);
  EndPaint(dialog, &paint);
  s.painted = true;
  HDC dc = GetWindowDC(dialog);
  DrawMaskedBitmap(dc, s.error_bitmap.get(),
                   GetSystemMetrics(SM_CXFRAME) + Scaled(kErrorLeft, s.fonts.dpi),
                   GetSystemMetrics(SM_CYFRAME) + s.caption_height + Scaled(kErrorTop, s.fonts.dpi),
                   s.error_size.cx, s.error_size.cy);
  ReleaseDC(dialog, dc);
  DrawSupportLink(dialog);
}

/// The error sign, drawn for the screen's scale.
void LoadErrorSign() {
  DialogSession& s = Session();
  s.error_bitmap = LoadScaledBitmap("OL_ERROR", s.fonts.dpi, true);
  BITMAP description{};
  if (!s.error_bitmap) return;
  GetObjectA(s.error_bitmap.get(), sizeof description, &description);
  s.error_size = {description.bmWidth, description.bmHeight};
}

void AddTab(HWND tabs, int index, const std::string& text) {
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(tabs, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}

void InitDialog(HWND dialog) {
  DialogSession& s = Session();
  const ModuleSettings& settings = s.Settings();
  const ExceptionDialogInput& input = *s.input;
  s.dialog = dialog;
  s.own_look = Has(DialogOption::ToolWindowLook);
  s.top_most = Has(DialogOption::TopMost);
  s.caption_height = GetSystemMetrics(s.own_look ? SM_CYSMCAPTION : SM_CYCAPTION);
  if (!s.own_look) ToggleStyle(dialog, GWL_EXSTYLE, WS_EX_TOOLWINDOW, false);
  if (s.top_most) SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  s.send_offered =
      (settings.MailMode != MailMethod::None || settings.UploadMode != UploadProtocol::None) &&
      !input.duplicate;
  s.screenshot_offered = s.send_offered && settings.SendOptions.Has(SendOption::AttachScreenshot);
  s.copy_offered = Has(DialogOption::OfferCopy);
  s.link_shown = !Trim(settings.SupportPageUrl).empty();
  s.terminate_shown =
      settings.TerminateButtonShown && settings.ReportsBeforeTerminateButton < input.errors_handled;
  SetForegroundWindow(dialog);
  s.details = Has(DialogOption::OpenInDetails);

  s.fonts = CreateDialogFonts(dialog);
  s.extra_height =
      ExtraHeight(s.send_offered, s.screenshot_offered, s.copy_offered, s.link_shown, s.fonts.dpi);
  LoadErrorSign();
  s.background.reset(
      CreateSolidBrush(s.own_look ? kOwnLookBackground : GetSysColor(COLOR_BTNFACE)));
  s.white.reset(CreateSolidBrush(RGB(255, 255, 255)));

  HFONT font = s.fonts.dialog.get();
  for (int id : {OL_ID_MESSAGE, OL_ID_OK, OL_ID_TERMINATE, OL_ID_DETAILS, OL_ID_SEND,
                 OL_ID_SCREENSHOT, OL_ID_COPY, OL_ID_TABS}) {
    SetFont(dialog, id, font);
  }
  SetText(dialog, OL_ID_OK, s.Text(TextId::OkButton));
  SetText(
      dialog, OL_ID_TERMINATE,
      s.Text(settings.TerminateAction == TerminateOperation::Terminate ? TextId::TerminateButton
                                                                       : TextId::RestartButton));
  SetText(dialog, OL_ID_SEND, s.Text(TextId::SendCheckBox));
  SetText(dialog, OL_ID_SCREENSHOT, s.Text(TextId::ScreenshotCheckBox));
  SetText(dialog, OL_ID_COPY, s.Text(TextId::CopyCheckBox));
  const bool send = s.switches->send && Has(DialogOption::SendChecked);
  CheckDlgButton(dialog, OL_ID_SEND, send ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(
      dialog, OL_ID_SCREENSHOT,
      s.switches->screenshot && Has(DialogOption::ScreenshotChecked) ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, OL_ID_SCREENSHOT), send);
  CheckDlgButton(dialog, OL_ID_COPY, BST_UNCHECKED);
  if (!s.send_offered) ShowWindow(GetDlgItem(dialog, OL_ID_SEND), SW_HIDE);
  if (!s.screenshot_offered) ShowWindow(GetDlgItem(dialog, OL_ID_SCREENSHOT), SW_HIDE);
  if (!s.copy_offered) ShowWindow(GetDlgItem(dialog, OL_ID_COPY), SW_HIDE);
  SetWindowTextA(dialog, s.Text(TextId::ErrorCaption).c_str());

  s.pages = {settings.ReportLogOptions.Has(ReportLogOption::ModulesSection),
             settings.ReportLogOptions.Has(ReportLogOption::CpuSection),
             !input.custom_data_text.empty()};
  HWND tabs = GetDlgItem(dialog, OL_ID_TABS);
  if (s.fonts.dpi != kDesignDpi) {
    const auto px = [&](int length) { return Scaled(length, s.fonts.dpi); };
    SendMessageA(tabs, TCM_SETPADDING, 0, MAKELPARAM(px(kTabPaddingX), px(kTabPaddingY)));
    SendMessageA(tabs, TCM_SETMINTABWIDTH, 0, px(kTabLeastWidth));
  }
  const TextId captions[] = {TextId::GeneralCaption, TextId::CallStackCaption,
                             TextId::ModulesCaption, TextId::CpuCaption, TextId::CustomDataCaption};
  for (int page = 0, tab = 0; page < kPageCount; ++page) {
    if (s.pages.Has(static_cast<DialogPage>(page))) AddTab(tabs, tab++, s.Text(captions[page]));
  }
  const DialogPage first = FirstPage(settings.FirstTab, s.pages);
  SetFocus(GetDlgItem(dialog, OL_ID_OK));
  SendMessageA(tabs, TCM_SETCURSEL, TabOfPage(first, s.pages), 0);
  SelectTabPage(-static_cast<int>(first));
  SetDetailsMode(dialog, s.details);
  SetTimer(dialog, kPaintCheckTimer, 1, nullptr);
  StartDialogKeys();
  StartAutoClose(dialog, settings.AutoCloseSeconds);
  StartKeepInFront(dialog, s.top_most);
}

void DestroyDialog(HWND dialog) {
  DialogSession& s = Session();
  KillTimer(dialog, kPaintCheckTimer);
  StopAutoClose(dialog);
  StopDialogKeys();
  StopKeepInFront(dialog);
  s.switches->send = IsDlgButtonChecked(dialog, OL_ID_SEND) == BST_CHECKED;
  s.switches->screenshot = IsDlgButtonChecked(dialog, OL_ID_SCREENSHOT) == BST_CHECKED;
  s.switches->copy = IsDlgButtonChecked(dialog, OL_ID_COPY) == BST_CHECKED;
  DestroyTabPage();
  if (s.details) SaveDialogPlacement();
  s.fonts = {};
  s.background.reset();
  s.white.reset();
  s.error_bitmap.reset();
  s.dialog = nullptr;
}

bool Command(HWND dialog, int id) {
  DialogSession& s = Session();
  switch (id) {
    case OL_ID_OK:
      EndDialog(dialog, IDOK);
      return true;
    case OL_ID_TERMINATE:
      s.switches->terminate = true;
      EndDialog(dialog, OL_ID_TERMINATE);
      return true;
    case OL_ID_DETAILS:
      if (s.details) SaveDialogPlacement();
      s.details = !s.details;
      InvalidateRect(dialog, nullptr, TRUE);
      SetDetailsMode(dialog, s.details);
      return true;
    case OL_ID_SEND:
      EnableWindow(GetDlgItem(dialog, OL_ID_SCREENSHOT),
                   IsDlgButtonChecked(dialog, OL_ID_SEND) == BST_CHECKED);
      return true;
    default:
      return false;
  }
}

FrameLook CurrentFrameLook() {
  const DialogSession& s = Session();
  return {s.own_look, s.details, s.caption_height, s.fonts.caption.get()};
}

INT_PTR CALLBACK ExceptionDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  DialogSession& s = Session();
  if (IsUserAction(message)) ResetAutoClose();
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return FALSE;  // the focus is set
    case WM_SIZE:
      if (s.dialog == dialog) {
        Layout(dialog, LOWORD(lparam), HIWORD(lparam));
        RecordSize(dialog, wparam);
      }
      return TRUE;
    case WM_PAINT:
      PaintErrorSign(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->idFrom == OL_ID_TABS && header->code == TCN_SELCHANGE) {
        SelectTabPage(static_cast<int>(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
      }
      return TRUE;
    }
    case WM_NCPAINT:
    case WM_NCACTIVATE:
      if (PaintCustomFrame(message, wparam, s.Text(TextId::ErrorCaption), dialog,
                           CurrentFrameLook())) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      return Command(dialog, LOWORD(wparam));
    case WM_TIMER:
      if (wparam == kPaintCheckTimer) {
        KillTimer(dialog, kPaintCheckTimer);
        if (!s.painted) EndDialog(dialog, IDCANCEL);
      }
      return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (!s.own_look) return FALSE;
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      SetTextColor(reinterpret_cast<HDC>(wparam), RGB(0, 0, 0));
      return reinterpret_cast<INT_PTR>(s.background.get());
    case WM_MOUSEMOVE: {
      const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      s.hover = s.link_shown && PtInRect(&s.link, at);
      DrawSupportLink(dialog);
      return TRUE;
    }
    case WM_SETCURSOR:
      if (s.hover) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    case WM_LBUTTONUP:
      if (s.hover) {
        SetWindowPos(dialog, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ShellExecuteA(nullptr, "open", s.Settings().SupportPageUrl.c_str(), nullptr, nullptr,
                      SW_SHOWMAXIMIZED);
      }
      return TRUE;
    case WM_MOVE:
      if (s.details && !IsZoomed(dialog)) {
        RECT r;
        GetWindowRect(dialog, &r);
        s.placement.left = r.left;
        s.placement.top = r.top;
      }
      return TRUE;
    case WM_DESTROY:
      DestroyDialog(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

DialogSession& Session() {
  static DialogSession session;
  return session;
}

bool ShowExceptionDialog(const ExceptionDialogInput& input, DialogSwitches& switches) {
  HMODULE rich_edit = LoadLibraryA("RICHED32.DLL");
  HWND foreground = GetForegroundWindow();
  DialogSession& s = Session();
  s = DialogSession{};
  s.input = &input;
  s.switches = &switches;
  MessageBeep(MB_ICONHAND);
  for (;;) {
    s.painted = false;
    switches.terminate = false;
    DialogBoxParamA(OwnModule(), "OL_DIALOG", nullptr, ExceptionDialogProc, 0);
    if (!s.painted) {
      MessageBoxA(nullptr, input.message.c_str(),
                  input.settings->Text(TextId::ErrorCaption).c_str(),
                  MB_ICONHAND | MB_TASKMODAL | MB_TOPMOST | MB_SERVICE_NOTIFICATION);
    }
    if (!switches.terminate || !input.confirm_terminate || input.confirm_terminate()) break;
  }
  if (rich_edit) FreeLibrary(rich_edit);
  if (foreground) SetForegroundWindow(foreground);
  const bool shown = s.painted;
  s = DialogSession{};
  return shown;
}
