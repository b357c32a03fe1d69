#pragma once

#include <windows.h>

#include <string>

#include "platform/runtime/object.h"

/// The program as a GUI program: its title and its hidden application window, which owns the
/// taskbar button and outlives the forms and the units' shut-down.
class TApplication : public TObject {
 public:
  /// The title defaults to the program file's name without its extension.
  const std::string& Title() const;
  void SetTitle(std::string title);

 private:
  mutable std::string title_;
};

/// The one application object of the program.
TApplication& Application();
