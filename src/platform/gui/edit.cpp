#include "platform/gui/edit.h"

#include "platform/runtime/text.h"

namespace {

constexpr char kEditClass[] = "EDIT";
/// Lifts the control's limit as far as the system allows.
constexpr int kNoTextLimit = 0;

}  // namespace

// TCustomEdit

void TCustomEdit::CreateParams(CreateParameters& parameters) {
  TWinControl::CreateParams(parameters);
  parameters.class_name = kEditClass;
  parameters.system_class = true;
  parameters.style |= WS_TABSTOP;
  parameters.ex_style |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::ParentNotify(TMessage& message) {
  if (message.Msg == WM_COMMAND) {
    if (HIWORD(message.WParam) == EN_CHANGE && OnChange) OnChange(this);
    if (HIWORD(message.WParam) == EN_KILLFOCUS && OnExit) OnExit(this);
    return;
  }
  TWinControl::ParentNotify(message);
}

int TCustomEdit::SelStart() const {
  DWORD start = 0;
  SendMessageA(Window(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

int TCustomEdit::SelLength() const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(Window(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end - start);
}

void TCustomEdit::SetSel(int start, int length) {
  SendMessageA(Window(), EM_SETSEL, start, length < 0 ? -1 : start + length);
  SendMessageA(Window(), EM_SCROLLCARET, 0, 0);
}

std::string TCustomEdit::SelText() const {
  const int start = SelStart();
  const int length = SelLength();
  if (length <= 0) return {};
  return Text().substr(start, length);
}

int TCustomEdit::TextLength() const {
  return GetWindowTextLengthA(Window());
}

// TEdit

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
}

void TEdit::CreateParams(CreateParameters& parameters) {
  TCustomEdit::CreateParams(parameters);
  parameters.style |= ES_AUTOHSCROLL;
}

// TMemo

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner) {
  SetBounds(0, 0, 185, 89);
  SetColor(clWindow);
}

void TMemo::CreateParams(CreateParameters& parameters) {
  TCustomEdit::CreateParams(parameters);
  parameters.style |= ES_MULTILINE | ES_AUTOVSCROLL;
  if (!WordWrap) parameters.style |= ES_AUTOHSCROLL;
  if (!HideSelection) parameters.style |= ES_NOHIDESEL;
  if (ScrollBars == TScrollStyle::Horizontal || ScrollBars == TScrollStyle::Both) {
    parameters.style |= WS_HSCROLL;
  }
  if (ScrollBars == TScrollStyle::Vertical || ScrollBars == TScrollStyle::Both) {
    parameters.style |= WS_VSCROLL;
  }
  if (WantTabs) parameters.style &= ~WS_TABSTOP;
}

void TMemo::CreateWnd() {
  SendMessageA(Window(), EM_SETLIMITTEXT, kNoTextLimit, 0);
}

void TMemo::Append(std::string_view text) {
  const int end = TextLength();
  SendMessageA(Window(), EM_SETSEL, end, end);
  const std::string copy(text);
  SendMessageA(Window(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(copy.c_str()));
}

void TMemo::Clear() {
  SetWindowTextA(Window(), "");
}

std::vector<std::string> TMemo::Lines() const {
  const std::string text = Text();
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(kCrLf, start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void TMemo::SetTabStop(int dialog_units) {
  SendMessageA(Window(), EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&dialog_units));
  Invalidate();
}
