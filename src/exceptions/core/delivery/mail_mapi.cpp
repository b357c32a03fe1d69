#include <windows.h>

#include <mapi.h>

#include <string>
#include <vector>

#include "exceptions/core/delivery/attachment_names.h"
#include "exceptions/core/delivery/library_warning.h"
#include "exceptions/core/delivery/mail_ways.h"
#include "exceptions/core/util/text_routines.h"
#include "exceptions/support/common/registry_text.h"
#include "platform/runtime/files.h"
#include "platform/runtime/handles.h"

namespace {

constexpr char kClientsKey[] = "SOFTWARE\\Clients\\Mail";
constexpr char kDllPathValue[] = "DLLPath";
constexpr char kSystemMapiLibrary[] = "mapi32.dll";
constexpr char kAddressPrefix[] = "SMTP:";
constexpr char kRecipientSeparators[] = ",;";
constexpr ULONG kNoPosition = 0xFFFFFFFF;

std::string ClientLibraryPath(HKEY root) {
  const std::string client = ReadRegistryText(root, kClientsKey, "");
  if (client.empty()) return {};
  return ReadRegistryText(root, std::string(kClientsKey) + "\\" + client, kDllPathValue);
}

UniqueLibrary LoadMapiLibrary() {
  std::string path = ClientLibraryPath(HKEY_CURRENT_USER);
  if (path.empty()) path = ClientLibraryPath(HKEY_LOCAL_MACHINE);
  UniqueLibrary library;
  if (!path.empty()) library.reset(LoadLibraryA(ExpandEnvironment(path).c_str()));
  if (!library) library.reset(LoadLibraryA(kSystemMapiLibrary));
  return library;
}

MailOutcome Fail(const char* message) {
  LogLibraryWarning(TOstrelLogErrorCode::oeEmailMAPIError, message);
  return MailOutcome::Failed;
}

/// The records of one message, with the texts they point to.
struct MapiMessageParts {
  std::vector<std::string> names, addresses, paths, file_names;
  std::vector<MapiRecipDesc> recipients;
  std::vector<MapiFileDesc> files;
  std::string subject;
  std::string note;
  MapiMessage message{};

  MapiMessageParts(const std::vector<std::string>& to, const std::vector<TravelFile>& travel,
                   std::string_view subject_text, std::string note_text)
      : names(to), subject(SingleLineText(subject_text)), note(std::move(note_text)) {
    for (const std::string& address : to) addresses.push_back(kAddressPrefix + address);
    for (const TravelFile& file : travel) {
      if (file.path.empty() || !FileExists(file.path)) continue;
      paths.push_back(file.path);
      file_names.push_back(file.name);
    }
    // The texts are in place now: no vector above grows any more.
    for (size_t i = 0; i < names.size(); ++i) {
      MapiRecipDesc recipient{};
      recipient.ulRecipClass = MAPI_TO;
      recipient.lpszName = names[i].data();
      recipient.lpszAddress = addresses[i].data();
      recipients.push_back(recipient);
    }
    for (size_t i = 0; i < paths.size(); ++i) {
      MapiFileDesc file{};
      file.nPosition = kNoPosition;
      file.lpszPathName = paths[i].data();
      file.lpszFileName = file_names[i].data();
      files.push_back(file);
    }
    message.lpszSubject = subject.data();
    message.lpszNoteText = note.data();
    message.nRecipCount = static_cast<ULONG>(recipients.size());
    message.lpRecips = recipients.empty() ? nullptr : recipients.data();
    message.nFileCount = static_cast<ULONG>(files.size());
    message.lpFiles = files.empty() ? nullptr : files.data();
  }
};

}  // namespace

MailOutcome SendByMapi(const std::string& recipients, const std::string& subject,
                       const std::string& body, const std::vector<TravelFile>& files,
                       bool show_dialog) {
  const UniqueLibrary library = LoadMapiLibrary();
  if (!library) return Fail("Cannot open the MAPI dll.");
  const auto logon = reinterpret_cast<LPMAPILOGON>(
      reinterpret_cast<void*>(GetProcAddress(library.get(), "MAPILogon")));
  const auto logoff = reinterpret_cast<LPMAPILOGOFF>(
      reinterpret_cast<void*>(GetProcAddress(library.get(), "MAPILogoff")));
  const auto send = reinterpret_cast<LPMAPISENDMAIL>(
      reinterpret_cast<void*>(GetProcAddress(library.get(), "MAPISendMail")));
  if (!logon || !logoff || !send) return Fail("Cannot found the MAPI functions.");

  LHANDLE session = 0;
  if (logon(0, nullptr, nullptr, MAPI_LOGON_UI, 0, &session) != SUCCESS_SUCCESS) {
    return Fail("Cannot LogOn into the MAPI service.");
  }
  MapiMessageParts parts(SplitList(recipients, kRecipientSeparators), files, subject, body);
  const FLAGS flags = MAPI_LOGON_UI | (show_dialog ? MAPI_DIALOG : 0);
  const ULONG result = send(0, 0, &parts.message, flags, 0);
  logoff(session, 0, 0, 0);
  if (result == SUCCESS_SUCCESS) return MailOutcome::Sent;
  if (result == MAPI_USER_ABORT) return MailOutcome::Cancelled;
  return Fail("Cannot send the MAPI message.");
}
