#include "exceptions/support/net/wininet_binding.h"

#include <algorithm>
#include <array>

#include "exceptions/support/net/wininet_errors.h"
#include "platform/runtime/text.h"

namespace {

constexpr DWORD kResponseRoom = 3000;
constexpr char kAgent[] = "OstrelLog";
constexpr DWORD kPiece = 1024;

template <typename Function>
bool Bind(HMODULE library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return function != nullptr;
}

}  // namespace

bool TWinInet::Load() {
  UniqueLibrary library(LoadLibraryA("wininet.dll"));
  if (!library) return false;
  const HMODULE l = library.get();
  const bool complete =
      Bind(l, "InternetOpenA", InternetOpen) && Bind(l, "InternetConnectA", InternetConnect) &&
      Bind(l, "HttpOpenRequestA", HttpOpenRequest) &&
      Bind(l, "HttpAddRequestHeadersA", HttpAddRequestHeaders) &&
      Bind(l, "HttpSendRequestA", HttpSendRequest) &&
      Bind(l, "HttpSendRequestExA", HttpSendRequestEx) &&
      Bind(l, "InternetWriteFile", InternetWriteFile) &&
      Bind(l, "HttpEndRequestA", HttpEndRequest) && Bind(l, "HttpQueryInfoA", HttpQueryInfo) &&
      Bind(l, "InternetCloseHandle", InternetCloseHandle) &&
      Bind(l, "InternetSetOptionA", InternetSetOption) && Bind(l, "FtpOpenFileA", FtpOpenFile) &&
      Bind(l, "InternetGetLastResponseInfoA", InternetGetLastResponseInfo) &&
      Bind(l, "InternetOpenUrlA", InternetOpenUrl) &&
      Bind(l, "InternetReadFile", InternetReadFile) &&
      Bind(l, "InternetGetConnectedState", InternetGetConnectedState);
  if (!complete) {
    *this = TWinInet();
    return false;
  }
  library_ = std::move(library);
  return true;
}

std::string TWinInet::ErrorText(DWORD code) const {
  std::array<char, kResponseRoom> response{};
  DWORD error = 0;
  DWORD length = response.size();
  if (InternetGetLastResponseInfo(&error, response.data(), &length) && length > 0 &&
      response[0] != '\0') {
    return Trim({response.data(), std::min<std::size_t>(length, response.size())});
  }
  return std::string(WinINetErrorTableText(static_cast<long>(code)));
}

HINTERNET TWinInet::OpenSession() const {
  return InternetOpen(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
}

void TWinInet::SetTimeouts(HINTERNET handle, DWORD timeout_ms) const {
  for (const DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                             INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_SEND_TIMEOUT,
                             INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
    InternetSetOption(handle, option, &timeout_ms, sizeof timeout_ms);
  }
}

DWORD TWinInet::WriteInPieces(HINTERNET handle, std::string_view bytes,
                              const std::function<void(DWORD piece)>& wrote) const {
  for (std::size_t done = 0; done < bytes.size();) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(kPiece, bytes.size() - done));
    DWORD written = 0;
    if (!InternetWriteFile(handle, bytes.data() + done, piece, &written)) return GetLastError();
    if (written != piece) return ERROR_INTERNET_CONNECTION_ABORTED;
    done += piece;
    wrote(piece);
  }
  return 0;
}
