#include "platform/gui/application.h"

#include "platform/runtime/file_names.h"
#include "platform/runtime/module.h"

const std::string& TApplication::Title() const {
  if (title_.empty()) title_ = ChangeFileExt(ExtractFileName(ModuleFileName()), "");
  return title_;
}

void TApplication::SetTitle(std::string title) {
  title_ = std::move(title);
}

TApplication& Application() {
  static TApplication* const application = new TApplication;  // never freed: see the header
  return *application;
}
