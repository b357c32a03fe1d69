#include "exceptions/core/web/web_response.h"

#include <atomic>

#include "exceptions/core/web/error_page.h"
#include "exceptions/core/web/isapi_requests.h"
#include "exceptions/core/web/web_kind.h"
#include "exceptions/core/web/web_state.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/files.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/scope_exit.h"
#include "platform/runtime/system_error.h"

namespace {

constexpr char kNoRequest[] = "ISAPI: ServerECB = nil";
constexpr char kIsapiWriteFailed[] = "ISAPI: Cannot send the error page.";
constexpr char kCgiWriteFailed[] = "CGI: Cannot write in the ouput file.";
constexpr char kWinCgiSection[] = "WinCGI";

WebOutcome Failed(std::string text, std::string section = {}) {
  return {false, {std::move(section), std::move(text)}};
}

// A CGI or WinCGI process serves one request.
std::atomic<bool> answered_with_error = false;

WebOutcome WriteIsapi(std::string_view page, DWORD request_thread) {
  const auto request = IsapiRequestOf(request_thread);
  if (!request) return Failed(kNoRequest);
  if (!TakeIsapiErrorPageTurn(request_thread)) return {true, {}};
  EXTENSION_CONTROL_BLOCK& block = *request->control_block;
  block.dwHttpStatusCode = kErrorPageStatus;
  std::string status = ErrorPageStatusText();
  std::string header = ResponseHeader(page.size(), false);
  DWORD status_size = static_cast<DWORD>(status.size());
  if (!block.ServerSupportFunction(block.ConnID, HSE_REQ_SEND_RESPONSE_HEADER, status.data(),
                                   &status_size, reinterpret_cast<LPDWORD>(header.data()))) {
    return Failed(kIsapiWriteFailed);
  }
  // Straight to the server: the library's own page is not the program's last page.
  DWORD bytes = static_cast<DWORD>(page.size());
  if (!request->server_write(block.ConnID, const_cast<char*>(page.data()), &bytes, HSE_IO_SYNC) ||
      bytes != page.size()) {
    return Failed(kIsapiWriteFailed);
  }
  return {true, {}};
}

WebOutcome WriteCgi(std::string_view page) {
  if (answered_with_error.exchange(true)) return {true, {}};
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  WritingOwnPage = true;
  const ScopeExit own_write_done([] { WritingOwnPage = false; });
  if (!WriteAll(output, CgiAnswer(page, LastHtmlPage(GetCurrentThreadId()))))
    return Failed(kCgiWriteFailed);
  return {true, {}};
}

WebOutcome WriteWinCgi(std::string_view page) {
  if (answered_with_error.exchange(true)) return {true, {}};
  const std::string file = WinCgiOutputFile();
  UniqueHandle output(CreateFileA(file.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!output) return Failed(SysErrorMessage(GetLastError()), kWinCgiSection);
  if (!WriteAll(output.get(), ResponseHeader(page.size(), true)) || !WriteAll(output.get(), page) ||
      !SetEndOfFile(output.get())) {
    return Failed(SysErrorMessage(GetLastError()), kWinCgiSection);
  }
  return {true, {}};
}

}  // namespace

WebOutcome WriteWebResponse(std::string_view page, DWORD request_thread) {
  if (IsIsapi()) return WriteIsapi(page, request_thread);
  if (IsCgi()) return WriteCgi(page);
  if (IsWinCgi()) return WriteWinCgi(page);
  return {true, {}};
}

bool WriteTextFile(std::string_view text, const std::string& file) {
  const std::string folder = ExtractFileDir(file);
  if (!folder.empty() && GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
    CreateDirectoryA(folder.c_str(), nullptr);
  UniqueHandle output(CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return output && WriteAll(output.get(), text);
}
