#include "exceptions/core/dialogs/request_dialog.h"

#include <vector>

#include "exceptions/core/dialogs/dialog_chrome.h"
#include "exceptions/core/dialogs/dialog_fonts.h"
#include "exceptions/core/dialogs/dialog_ids.h"
#include "exceptions/core/dialogs/dialog_layout.h"
#include "platform/runtime/module.h"
#include "platform/runtime/text.h"

namespace {

// Lengths in pixels of a 96-DPI screen.
constexpr int kMargin = 10;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kFrameAndMargins = 27;  // the window's width less the request's
constexpr int kAroundEdit = 83;       // the template's height less the request's and the edit's
constexpr int kEditTop = 14;          // below the request
constexpr int kButtonLeft = 65;       // from the request's right end
constexpr int kButtonTop = 20;        // below the request and the edit

struct RequestState {
  const ModuleSettings* settings = nullptr;
  DialogFonts fonts;
  int caption_height = 0;
  std::string steps;
};

RequestState& State() {
  static RequestState state;
  return state;
}

int LineHeight(HWND window, HFONT font) {
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return metrics.tmHeight;
}

void Init(HWND dialog) {
  RequestState& s = State();
  const ModuleSettings& settings = *s.settings;
  const bool own_look = settings.DialogOptions.Has(DialogOption::ToolWindowLook);
  s.caption_height =
      PrepareDialogWindow(dialog, own_look, settings.DialogOptions.Has(DialogOption::TopMost));
  s.fonts = CreateDialogFonts(dialog);
  SetWindowTextA(dialog, settings.Text(TextId::ReproduceCaption).c_str());
  const std::string& request = settings.Text(TextId::ReproduceRequest);
  SetDlgItemTextA(dialog, OL_ID_REQUEST_TEXT, request.c_str());
  SetDlgItemTextA(dialog, IDCANCEL, settings.Text(TextId::ReproduceOkButton).c_str());
  for (int id : {OL_ID_REQUEST_TEXT, IDCANCEL}) {
    SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(s.fonts.dialog.get()), 0);
  }
  SendDlgItemMessageA(dialog, OL_ID_REQUEST_EDIT, WM_SETFONT,
                      reinterpret_cast<WPARAM>(s.fonts.fixed.get()), 0);
  RECT r;
  GetWindowRect(dialog, &r);
  const auto px = [&](int length) { return Scaled(length, s.fonts.dpi); };
  const int w = (r.right - r.left) - px(kFrameAndMargins);
  HFONT font = s.fonts.dialog.get();
  const int h = WrappedTextHeight(request, w, LineHeight(dialog, font), [&](std::string_view line) {
    HDC dc = GetDC(dialog);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    return static_cast<int>(size.cx);
  });
  const int e = (r.bottom - r.top) - h - px(kAroundEdit);
  const int margin = px(kMargin);
  SetWindowPos(dialog, nullptr, 0, 0, r.right - r.left, (r.bottom - r.top) + h - margin,
               SWP_NOMOVE | SWP_NOZORDER);
  SetWindowPos(GetDlgItem(dialog, OL_ID_REQUEST_TEXT), nullptr, margin, margin, w, h, SWP_NOZORDER);
  SetWindowPos(GetDlgItem(dialog, OL_ID_REQUEST_EDIT), nullptr, margin, h + px(kEditTop), w, e,
               SWP_NOZORDER);
  SetWindowPos(GetDlgItem(dialog, IDCANCEL), nullptr, w - px(kButtonLeft), h + e + px(kButtonTop),
               px(kButtonWidth), px(kButtonHeight), SWP_NOZORDER);
  StartAutoClose(dialog, settings.AutoCloseSeconds);
  StartKeepInFront(dialog, settings.DialogOptions.Has(DialogOption::TopMost));
}

std::string EditText(HWND edit) {
  std::vector<char> text(GetWindowTextLengthA(edit) + 1);
  GetWindowTextA(edit, text.data(), static_cast<int>(text.size()));
  return text.data();
}

INT_PTR CALLBACK RequestProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  RequestState& s = State();
  if (IsUserAction(message)) ResetAutoClose();
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      SetFocus(GetDlgItem(dialog, OL_ID_REQUEST_EDIT));
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDCANCEL) {
        s.steps = Trim(EditText(GetDlgItem(dialog, OL_ID_REQUEST_EDIT)));
        EndDialog(dialog, IDOK);
      }
      return TRUE;
    case WM_NCPAINT:
    case WM_NCACTIVATE:
      if (PaintCustomFrame(message, wparam, s.settings->Text(TextId::ReproduceCaption), dialog,
                           {s.settings->DialogOptions.Has(DialogOption::ToolWindowLook), false,
                            s.caption_height, s.fonts.caption.get()})) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      StopAutoClose(dialog);
      StopKeepInFront(dialog);
      s.fonts = {};
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool WantsStepsToReproduce(const ModuleSettings& settings, bool desktop_program, bool duplicate,
                           bool sending) {
  return settings.ReportLogOptions.Has(ReportLogOption::AskStepsToReproduce) && desktop_program &&
         !duplicate && (sending || settings.WriteReportLog);
}

std::string ShowRequestDialog(const ModuleSettings& settings) {
  RequestState& s = State();
  s.settings = &settings;
  s.steps.clear();
  DialogBoxParamA(OwnModule(), "OL_REQUEST", nullptr, RequestProc, 0);
  std::string steps = std::move(s.steps);
  s = RequestState{};
  return steps;
}
