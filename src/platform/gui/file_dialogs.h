#pragma once
// The system's Open and Save As dialogs.
#include <windows.h>

#include <commdlg.h>

#include <string>

#include "platform/gui/component.h"

struct TOpenOptions {
  bool ReadOnly = false;  // the read-only box starts checked
  bool PathMustExist = false;
  bool FileMustExist = false;
  bool OverwritePrompt = false;
  bool ShareAware = false;        // a file that another program has open may be chosen
  bool NoTestFileCreate = false;  // no trial file is made to see whether the folder is writable
  bool EnableSizing = true;
};

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}

  /// Shows the dialog for `owner`; true when the user chose a file. A failure of the dialog
  /// itself throws EOSError-like Exception with the dialog's error code.
  bool Execute(HWND owner);

  /// Pairs of description and patterns, each part ended by "|": "JPG|*.JPG|BMP|*.BMP".
  std::string Filter;
  int FilterIndex = 1;  // from 1
  /// Without its dot; added to a name typed without an extension.
  std::string DefaultExt;
  std::string InitialDir;
  std::string FileName;
  std::string Title;
  TOpenOptions Options;

  /// After Execute: the chosen name has another extension than DefaultExt.
  bool ExtensionDifferent() const { return extension_different_; }

 protected:
  virtual bool Run(OPENFILENAMEA& request) { return GetOpenFileNameA(&request) != FALSE; }

 private:
  bool extension_different_ = false;
};

class TSaveDialog : public TOpenDialog {
 public:
  using TOpenDialog::TOpenDialog;

 protected:
  bool Run(OPENFILENAMEA& request) override { return GetSaveFileNameA(&request) != FALSE; }
};
