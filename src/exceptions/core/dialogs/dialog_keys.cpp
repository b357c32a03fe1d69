#include "exceptions/core/dialogs/dialog_keys.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "exceptions/core/dialogs/dialog_chrome.h"
#include "exceptions/core/dialogs/dialog_ids.h"
#include "exceptions/core/dialogs/dialog_session.h"
#include "platform/runtime/handles.h"

namespace {

using UniqueHook = Unique<HHOOK, UnhookWindowsHookEx>;

UniqueHook key_filter;

bool Usable(HWND window) {
  return IsWindowVisible(window) && IsWindowEnabled(window);
}

bool IsTabStop(HWND window) {
  return (GetWindowLongA(window, GWL_STYLE) & WS_TABSTOP) && Usable(window);
}

bool Holds(HWND window, HWND part) {
  return window && (window == part || IsChild(window, part));
}

/// The dialog's tab stops in the order of its template, with the page's own after the tab
/// control. The page is a child of the tab control, where the dialog manager does not look.
std::vector<HWND> TabOrder(HWND dialog, HWND tabs, HWND page) {
  std::vector<HWND> order;
  for (HWND control = GetWindow(dialog, GW_CHILD); control;
       control = GetWindow(control, GW_HWNDNEXT)) {
    if (IsTabStop(control)) order.push_back(control);
    if (control != tabs || !page || !Usable(tabs)) continue;
    for (HWND part = GetWindow(page, GW_CHILD); part; part = GetWindow(part, GW_HWNDNEXT)) {
      if (IsTabStop(part)) order.push_back(part);
    }
  }
  return order;
}

void FocusControl(HWND dialog, HWND control) {
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void MoveFocus(bool backwards) {
  const DialogSession& s = Session();
  const std::vector<HWND> order = TabOrder(s.dialog, GetDlgItem(s.dialog, OL_ID_TABS), s.page);
  if (order.empty()) return;
  HWND focus = GetFocus();
  // The page's view lies inside the tab control: the control itself before one that holds it.
  auto at = std::find(order.begin(), order.end(), focus);
  if (at == order.end()) {
    at = std::find_if(order.begin(), order.end(),
                      [focus](HWND control) { return Holds(control, focus); });
  }
  const size_t count = order.size();
  size_t next = backwards ? count - 1 : 0;
  if (at != order.end()) {
    const size_t index = static_cast<size_t>(at - order.begin());
    next = backwards ? (index + count - 1) % count : (index + 1) % count;
  }
  FocusControl(s.dialog, order[next]);
}

/// The next or the previous page, round; a focus on the page goes on to the new page's view.
void TurnPage(int step) {
  const DialogSession& s = Session();
  HWND tabs = GetDlgItem(s.dialog, OL_ID_TABS);
  const int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  if (!s.details || count <= 0) return;
  const int current = static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
  const int next = ((current + step) % count + count) % count;
  const bool focus_on_page = Holds(s.page, GetFocus()) || !GetFocus();
  SendMessageA(tabs, TCM_SETCURSEL, next, 0);
  SelectTabPage(next);
  if (focus_on_page && s.page) FocusControl(s.dialog, GetDlgItem(s.page, OL_ID_PAGE_VIEW));
}

bool Pressed(int key) {
  return GetKeyState(key) < 0;
}

/// Whether the key was the dialog's to handle; the others go their usual way.
bool HandleKey(WPARAM key) {
  const bool control = Pressed(VK_CONTROL), shift = Pressed(VK_SHIFT);
  if (Pressed(VK_MENU)) return false;
  switch (key) {
    case VK_TAB:
      if (control) {
        TurnPage(shift ? -1 : 1);
      } else {
        MoveFocus(shift);
      }
      return true;
    case VK_NEXT:
    case VK_PRIOR:
      if (!control) return false;
      TurnPage(key == VK_NEXT ? 1 : -1);
      return true;
    case VK_RETURN: {
      const DialogSession& s = Session();
      return !control && !shift && s.page && s.page_kind == DialogPage::CallStack &&
             GetFocus() == GetDlgItem(s.page, OL_ID_PAGE_VIEW) && ActivateSelectedStackRow();
    }
    default:
      return false;
  }
}

LRESULT CALLBACK FilterDialogKeys(int code, WPARAM wparam, LPARAM lparam) {
  const auto* message = reinterpret_cast<const MSG*>(lparam);
  if (code >= 0 && message->message == WM_KEYDOWN && Holds(Session().dialog, message->hwnd) &&
      HandleKey(message->wParam)) {
    ResetAutoClose();
    return TRUE;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

void StartDialogKeys() {
  key_filter.reset(
      SetWindowsHookExA(WH_MSGFILTER, FilterDialogKeys, nullptr, GetCurrentThreadId()));
}

void StopDialogKeys() {
  key_filter.reset();
}
