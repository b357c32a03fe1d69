#include "platform/gui/find_dialog.h"

#include <commdlg.h>
#include <dlgs.h>

#include <cstring>

#undef FindText  // the member of that name

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/gui_errors.h"

struct TFindDialog::Request {
  FINDREPLACEA find{};
  char text[256] = {};
};

namespace {

UINT FindMessage() {
  static const UINT message = RegisterWindowMessageA(FINDMSGSTRINGA);
  return message;
}

TForm& OwnerForm(TComponent* owner) {
  auto* const form = dynamic_cast<TForm*>(owner);
  if (!form) throw EOutOfResources("A find dialog needs a form as its owner");
  return *form;
}

}  // namespace

TFindDialog::TFindDialog(TComponent* owner)
    : TComponent(owner), request_(std::make_unique<Request>()) {
  OwnerForm(owner).AddMessageHook(this,
                                  [this](TMessage& message) { return OwnerMessage(message); });
}

TFindDialog::~TFindDialog() {
  CloseDialog();
  if (auto* const form = dynamic_cast<TForm*>(Owner())) form->RemoveMessageHooks(this);
}

void TFindDialog::SetFindText(const std::string& text) {
  find_text_ = text.substr(0, sizeof request_->text - 1);
  if (dialog_) SetDlgItemTextA(dialog_, edt1, find_text_.c_str());
}

void TFindDialog::Execute() {
  if (OnShow) OnShow(this);
  if (dialog_) {
    SetDlgItemTextA(dialog_, edt1, find_text_.c_str());
    SetForegroundWindow(dialog_);
    return;
  }
  *request_ = {};
  std::strncpy(request_->text, find_text_.c_str(), sizeof request_->text - 1);
  FINDREPLACEA& find = request_->find;
  find.lStructSize = sizeof find;
  find.hwndOwner = OwnerForm(Owner()).Handle();
  find.Flags = FR_DOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD | FR_HIDEUPDOWN;
  find.lpstrFindWhat = request_->text;
  find.wFindWhatLen = sizeof request_->text;
  dialog_ = ::FindTextA(&find);
  if (!dialog_) throw EOutOfResources("Cannot show the find dialog");
  Application().AddDialog(dialog_);
}

void TFindDialog::CloseDialog() {
  if (!dialog_) return;
  Application().RemoveDialog(dialog_);
  DestroyWindow(std::exchange(dialog_, nullptr));
}

bool TFindDialog::OwnerMessage(TMessage& message) {
  if (message.Msg != FindMessage() ||
      reinterpret_cast<FINDREPLACEA*>(message.LParam) != &request_->find) {
    return false;
  }
  if (request_->find.Flags & FR_DIALOGTERM) {
    Application().RemoveDialog(dialog_);
    dialog_ = nullptr;
  } else if (request_->find.Flags & FR_FINDNEXT) {
    find_text_ = request_->text;
    if (OnFind) OnFind(this);
  }
  return true;
}
