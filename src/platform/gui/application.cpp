#include "platform/gui/application.h"

#include <algorithm>

#include "platform/gui/form.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/module.h"

const std::string& TApplication::Title() const {
  if (title_.empty()) title_ = ChangeFileExt(ExtractFileName(ModuleFileName()), "");
  return title_;
}

void TApplication::SetTitle(std::string title) {
  title_ = std::move(title);
  if (window_) SetWindowTextA(window_->Handle(), Title().c_str());
}

HWND TApplication::Handle() {
  if (!window_) {
    window_ = std::make_unique<TUtilityWindow>(
        [](TMessage& message) {
          if (message.Msg != WM_QUERYENDSESSION) return false;
          message.Result = TRUE;
          return true;
        },
        Title().c_str());
  }
  return window_->Handle();
}

HICON TApplication::Icon() const {
  const HICON own = LoadIconA(OwnModule(), "MAINICON");
  return own ? own : LoadIconA(nullptr, IDI_APPLICATION);
}

void TApplication::RegisterForm(TForm* form) {
  forms_.push_back(form);
  if (!main_form_) main_form_ = form;
}

void TApplication::UnregisterForm(TForm* form) {
  std::erase(forms_, form);
  if (main_form_ == form) main_form_ = nullptr;
}

void TApplication::FinishForm(TForm* form) {
  try {
    form->AfterConstruction();
  } catch (...) {
    delete form;
    throw;
  }
}

void TApplication::FreeForms() {
  while (!forms_.empty()) delete forms_.back();  // each one leaves the list
}

void TApplication::AddDialog(HWND dialog) {
  dialogs_.push_back(dialog);
}

void TApplication::RemoveDialog(HWND dialog) {
  std::erase(dialogs_, dialog);
}

void TApplication::Run() {
  if (ShowMainForm && main_form_) main_form_->Show();
  while (!terminated_ && HandleMessage()) {
  }
  FreeForms();
}

bool TApplication::IsDialogKey(MSG& message) {
  for (const HWND dialog : std::vector<HWND>(dialogs_)) {
    if (IsWindow(dialog) && IsDialogMessageA(dialog, &message)) return true;
  }
  return false;
}

bool TApplication::HandleMessage() {
  MSG message;
  if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
    terminated_ = true;
    return false;
  }
  if (!IsDialogKey(message)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return true;
}

void TApplication::ProcessMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      terminated_ = true;
      PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that is waiting
      return;
    }
    if (!IsDialogKey(message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

void TApplication::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::Minimize() {
  if (main_form_) ShowWindow(main_form_->Handle(), SW_MINIMIZE);
}

void TApplication::Restore() {
  if (main_form_ && IsIconic(main_form_->Handle())) ShowWindow(main_form_->Handle(), SW_RESTORE);
}

void TApplication::BringToFront() {
  if (!main_form_) return;
  const HWND window = main_form_->Handle();
  SetForegroundWindow(window);
  BringWindowToTop(window);
}

void TApplication::Activated(bool active) {
  const auto& event = active ? OnActivate : OnDeactivate;
  if (event) event(this);
}

void TApplication::MainFormSized(WPARAM kind) {
  const bool minimized = kind == SIZE_MINIMIZED;
  if (minimized == minimized_) return;
  minimized_ = minimized;
  const auto& event = minimized ? OnMinimize : OnRestore;
  if (event) event(this);
}

[[gnu::noipa]] void TApplication::HandleException(TObject* sender) {
  if (CurrentExceptionIs<EAbort>()) return;
  try {
    throw;
  } catch (const std::exception& exception) {
    if (OnException) {
      OnException(sender, exception);
    } else {
      ShowException(exception);
    }
  } catch (...) {
    const Exception unknown(CurrentExceptionMessage());
    if (OnException) {
      OnException(sender, unknown);
    } else {
      ShowException(unknown);
    }
  }
}

[[gnu::noipa]] void TApplication::ShowException(const std::exception& exception) {
  MessageBoxA(GetActiveWindow(), exception.what(), Title().c_str(), MB_OK | MB_ICONSTOP);
}

TApplication& Application() {
  static TApplication* const application = new TApplication;  // its window outlives the units
  return *application;
}
