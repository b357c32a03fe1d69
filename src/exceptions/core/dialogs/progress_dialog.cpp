#include "exceptions/core/dialogs/progress_dialog.h"

#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <memory>

#include "exceptions/core/dialogs/dialog_chrome.h"
#include "exceptions/core/dialogs/dialog_fonts.h"
#include "exceptions/core/dialogs/dialog_ids.h"
#include "platform/runtime/module.h"
#include "platform/runtime/thread.h"

namespace {

constexpr DWORD kPollMilliseconds = 50;

class TSendDialogThread : public TThread {
 protected:
  void Execute() override;
};

struct ProgressState {
  const ModuleSettings* settings = nullptr;
  std::atomic<HWND> window{nullptr};
  std::atomic<bool> ready{false};
  std::unique_ptr<TSendDialogThread> thread;
  DialogFonts fonts;
  int caption_height = 0;
};

ProgressState& State() {
  static ProgressState state;
  return state;
}

INT_PTR CALLBACK ProgressProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  ProgressState& s = State();
  const bool own_look = s.settings->DialogOptions.Has(DialogOption::ToolWindowLook);
  switch (message) {
    case WM_INITDIALOG:
      s.caption_height = PrepareDialogWindow(dialog, own_look,
                                             s.settings->DialogOptions.Has(DialogOption::TopMost));
      s.fonts = CreateDialogFonts(dialog);
      SetWindowTextA(dialog, s.settings->Text(TextId::SendCaption).c_str());
      SendDlgItemMessageA(dialog, OL_ID_PROGRESS_STATUS, WM_SETFONT,
                          reinterpret_cast<WPARAM>(s.fonts.dialog.get()), 0);
      SetDlgItemTextA(dialog, OL_ID_PROGRESS_STATUS, "");
      StartKeepInFront(dialog, s.settings->DialogOptions.Has(DialogOption::TopMost));
      s.window = dialog;
      s.ready = true;  // on the screen: the dialog is made visible right after this message
      return TRUE;
    case WM_NCPAINT:
    case WM_NCACTIVATE:
      if (PaintCustomFrame(message, wparam, s.settings->Text(TextId::SendCaption), dialog,
                           {own_look, false, s.caption_height, s.fonts.caption.get()})) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    case kEndProgressMessage:
      EndDialog(dialog, IDOK);
      return TRUE;
    case WM_DESTROY:
      s.window = nullptr;
      StopKeepInFront(dialog);
      s.fonts = {};
      return TRUE;
    default:
      return FALSE;
  }
}

void TSendDialogThread::Execute() {
  DialogBoxParamA(OwnModule(), "OL_SERVER", nullptr, ProgressProc, 0);
}

}  // namespace

void StartProgressDialog(const ModuleSettings& settings, bool desktop_program) {
  EndProgressDialog();
  ProgressState& s = State();
  s.ready = false;
  if (!settings.SendOptions.Has(SendOption::ShowProgress) || !desktop_program ||
      (settings.MailMode == MailMethod::None && settings.UploadMode == UploadProtocol::None)) {
    return;
  }
  s.settings = &settings;
  s.thread = std::make_unique<TSendDialogThread>();
  s.thread->SetPriority(THREAD_PRIORITY_HIGHEST);
  s.thread->Resume();
  // Until the dialog is there, or its thread has ended without it.
  while (!s.ready && WaitForSingleObject(s.thread->Handle(), kPollMilliseconds) == WAIT_TIMEOUT) {
  }
}

void SetProgressStatus(const std::string& text) {
  if (HWND window = State().window)
    SendDlgItemMessageA(window, OL_ID_PROGRESS_STATUS, WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(text.c_str()));
}

void SetProgressPosition(int percent) {
  if (HWND window = State().window)
    SendDlgItemMessageA(window, OL_ID_PROGRESS_BAR, PBM_SETPOS, percent, 0);
}

void EndProgressDialog() {
  ProgressState& s = State();
  if (HWND window = s.window) SendMessageA(window, kEndProgressMessage, 0, 0);
  if (s.thread) {
    s.thread->WaitFor();
    s.thread.reset();
  }
  s.window = nullptr;
}

bool ProgressDialogShown() {
  return State().window != nullptr;
}
