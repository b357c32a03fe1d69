#include "exceptions/core/delivery/internal_error.h"

#include <windows.h>

#include <exception>
#include <typeinfo>
#include <vector>

#include "exceptions/core/delivery/mail_ways.h"
#include "exceptions/core/util/date_text.h"
#include "exceptions/core/util/last_raise.h"
#include "exceptions/core/util/os_name.h"
#include "exceptions/core/util/system_tests.h"
#include "exceptions/support/common/inside_ide.h"
#include "exceptions/support/common/log_path.h"
#include "exceptions/support/common/readable_memory.h"
#include "exceptions/support/common/utc_offset.h"
#include "exceptions/support/net/client_socket.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/files.h"
#include "platform/runtime/module.h"
#include "platform/runtime/object.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kSupportAddress[] = ZR_LIBRARY_SUPPORT_ADDRESS;  // a build setting
constexpr size_t kDumpLength = 32;
constexpr char kDevelopmentSystem[] = "Development system 7.0";
constexpr char kAskCaption[] = "Probably internal bug";
constexpr UINT kAskFlags =
    MB_SERVICE_NOTIFICATION | MB_TOPMOST | MB_TASKMODAL | MB_ICONERROR | MB_YESNO;
constexpr char kInformationCaption[] = "Information";
constexpr UINT kInformationFlags =
    MB_SERVICE_NOTIFICATION | MB_TOPMOST | MB_TASKMODAL | MB_ICONWARNING;

struct Failure {
  std::string message = "General internal error.";
  std::string class_name;
  bool reportable = true;
};

/// What is being caught; call inside a catch block.
Failure CurrentFailure() {
  Failure failure;
  if (!std::current_exception()) return failure;
  try {
    throw;
  } catch (const EAbort&) {
    failure.reportable = false;
  } catch (const EOstrelSocketError&) {
    failure.reportable = false;
  } catch (const Exception& error) {
    failure.message = error.Message();
    failure.class_name = DemangleTypeName(typeid(error).name());
  } catch (...) {
  }
  return failure;
}

std::string Dump(const void* address) {
  if (!address || !IsReadableRange(address, kDumpLength)) return {};
  std::string dump;
  const auto* bytes = static_cast<const unsigned char*>(address);
  for (size_t i = 0; i < kDumpLength; ++i) dump += "$" + IntToHex(bytes[i], 2) + " ";
  return dump;
}

OsVersion CurrentOsVersion() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(info);
  GetVersionExA(&info);
  OsVersion version;
  version.platform = info.dwPlatformId == VER_PLATFORM_WIN32_NT ? OsVersion::Platform::WindowsNt
                     : info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS
                         ? OsVersion::Platform::Windows9x
                         : OsVersion::Platform::Other;
  version.major = info.dwMajorVersion;
  version.minor = info.dwMinorVersion;
  return version;
}

/// Every line after the first is indented to stand under the first.
std::string IndentedStack(const std::string& stack) {
  constexpr char kIndent[] = "            ";  // the width of "Call Stack: "
  std::string text;
  size_t from = 0;
  for (size_t at = stack.find(kCrLf); at != std::string::npos; at = stack.find(kCrLf, from)) {
    if (from > 0) text += kIndent;
    text.append(stack, from, at + 2 - from);
    from = at + 2;
  }
  if (from < stack.size()) text += (from > 0 ? kIndent : "") + stack.substr(from);
  return text;
}

void OfferMail(const std::string& message, const std::string& file) {
  const std::string question = Format(
      "Error: '%s'\r\n\r\nThis is an internal OstrelLog bug.\r\nDo you want to send the bug "
      "information to OstrelLog author?",
      message.c_str());
  if (MessageBoxA(nullptr, question.c_str(), kAskCaption, kAskFlags) != IDYES) return;
  const std::string subject = Format("OstrelLog %s critical bug.", kLibraryVersion);
  if (SendByMapi(kSupportAddress, subject, subject, {{file, ExtractFileName(file)}}, false) ==
      MailOutcome::Sent) {
    return;
  }
  const std::string manual = Format(
      "Cannot connect with your email client.\r\nSend manually the \"%s\" file to the %s email "
      "address, after click on OK button to close this box.",
      file.c_str(), kSupportAddress);
  MessageBoxA(nullptr, manual.c_str(), kInformationCaption, kInformationFlags);
}

void Report(const std::string& section, const std::string& last_except) {
  const Failure failure = CurrentFailure();
  if (!failure.reportable || !(InsideIde || DebuggerPresent())) return;
  const void* address = LastKnownRaise().address;
  const std::string address_text = IntToHex(reinterpret_cast<std::uintptr_t>(address), 8);
  OutputDebugStringA(Format("[ERROR] - Section: %s - Address: %s - Message: \"%s\"",
                            section.c_str(), address_text.c_str(), failure.message.c_str())
                         .c_str());
  const std::string stack = InternalErrorCallStack ? InternalErrorCallStack() : std::string();
  const std::string text = Format(
      "Version   : %s\r\nDate      : %s\r\nOS        : %s\r\nRAD       : %s\r\nDump      : "
      "%s\r\nSection   : %s\r\nLastExcept: %s\r\nAddress   : $%s\r\nException : %s\r\nMessage  "
      " : %s\r\nCall Stack: %s",
      kLibraryVersion, DateText(Now(), UtcOffsetMinutes()).c_str(),
      OsNameText(CurrentOsVersion()).c_str(), kDevelopmentSystem, Dump(address).c_str(),
      section.c_str(), last_except.c_str(), address_text.c_str(), failure.class_name.c_str(),
      failure.message.c_str(), IndentedStack(stack).c_str());
  std::string file = InternalErrorFileName();
  if (!EnsureLogPathWritable(file, false, false)) return;
  WriteFileBytes(file, text);
  OfferMail(failure.message, file);
}

}  // namespace

std::string InternalErrorFileName() {
  return ChangeFileExt(ModuleFileName(), ".log");
}

void ReportInternalError(const std::string& section, const std::string& last_except) {
  try {
    Report(section, last_except);
  } catch (...) {
  }
}
