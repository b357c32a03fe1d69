#include "shared/send_mail.h"

#include <windows.h>

#include <shellapi.h>

#include "components/version_info.h"
#include "platform/gui/show_message.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/system_error.h"
#include "platform/runtime/text.h"
#include "shared/zr_text.h"

namespace {

constexpr char kStampFormat[] = "hh:mm ddd mmm dd, yyyy ";
constexpr INT_PTR kShellFailureLimit = 32;

std::string LastErrorText() {
  const DWORD code = GetLastError();
  return "RC=" + std::to_string(code) + " " + (code == 0 ? "OK" : SysErrorMessage(code));
}

}  // namespace

ProductVersion GetVersionInfo() {
  ProductVersion result;
  try {
    TZrVersionInfo info(nullptr);
    result.product = info.GetProductName();
    result.version = Format("%d.%d.%d", info.GetFileVersionPart(0), info.GetFileVersionPart(1),
                            info.GetFileVersionPart(2));
  } catch (...) {  // what was read stays
  }
  return result;
}

bool SendMail(const std::string& body, const std::string& address) {
  const ProductVersion program = GetVersionInfo();
  const std::string subject =
      program.product + " " + program.version + " " + FormatDateTime(kStampFormat, Now());
  const std::string url = MailToUrl(address, subject, body);
  const auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", url.c_str(), "", "", SW_SHOWNORMAL));
  if (result <= kShellFailureLimit) {
    ShowMessage("Unable to start Internet mail client. Error=" + LastErrorText());
    return false;
  }
  return true;
}
