#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/utility_window.h"
#include "platform/runtime/object.h"

class TForm;

/// The program as a GUI program: its title, its hidden application window (which owns the taskbar
/// button and outlives the forms and the units' shut-down), the message loop and the handling of
/// exceptions that reach a window procedure.
class TApplication : public TObject {
 public:
  /// The title defaults to the program file's name without its extension.
  const std::string& Title() const;
  void SetTitle(std::string title);

  /// Made on first use; destroyed only when the process ends.
  HWND Handle();

  /// The program's icon: its "MAINICON" resource, else the system's application icon.
  HICON Icon() const;

  /// Makes a form and finishes it (see TForm::AfterConstruction). The first form made is the main
  /// form; closing it ends the message loop. Forms are freed at the end of Run, newest first.
  template <typename Form>
  Form* CreateForm() {
    auto* const form = new Form(nullptr);
    FinishForm(form);
    return form;
  }
  TForm* MainForm() const { return main_form_; }
  void RegisterForm(TForm* form);
  void UnregisterForm(TForm* form);
  /// Frees every form, newest first.
  void FreeForms();

  /// A modeless dialog's window, which gets its keyboard messages from the loop.
  void AddDialog(HWND dialog);
  void RemoveDialog(HWND dialog);

  /// Whether Run shows the main form before it starts the loop. On by default.
  bool ShowMainForm = true;

  /// Runs the message loop until Terminate or the main form closes, then frees the forms.
  void Run();
  /// Handles the messages that are waiting, then returns.
  void ProcessMessages();
  /// Ends the message loop after the current message.
  void Terminate();
  bool Terminated() const { return terminated_; }

  /// Minimises the main form, and back. OnMinimize and OnRestore tell of either, however it
  /// came about.
  void Minimize();
  void Restore();
  void BringToFront();

  /// Called inside a catch block for an exception that reached a window procedure, a timer or a
  /// callback: OnException when set, else ShowException. EAbort shows nothing. Kept out of line
  /// so that a reporting library may find and replace it.
  [[gnu::noipa]] void HandleException(TObject* sender);
  /// Shows an exception's message in a box with the title as caption. Kept out of line, likewise.
  [[gnu::noipa]] void ShowException(const std::exception& exception);

  std::function<void(TObject* sender, const std::exception& exception)> OnException;
  std::function<void(TObject* sender)> OnMinimize;
  std::function<void(TObject* sender)> OnRestore;
  std::function<void(TObject* sender)> OnActivate;
  std::function<void(TObject* sender)> OnDeactivate;

  /// For the main form: it was activated or deactivated, or its size changed.
  void Activated(bool active);
  void MainFormSized(WPARAM kind);

 private:
  void FinishForm(TForm* form);
  /// Waits for one message and handles it; false for WM_QUIT.
  bool HandleMessage();
  bool IsDialogKey(MSG& message);

  mutable std::string title_;
  std::unique_ptr<TUtilityWindow> window_;
  std::vector<TForm*> forms_;
  std::vector<HWND> dialogs_;
  TForm* main_form_ = nullptr;
  bool terminated_ = false;
  bool minimized_ = false;
};

/// The one application object of the program.
TApplication& Application();
