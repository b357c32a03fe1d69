#include "exceptions/core/web/cgi_capture.h"

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

#include "exceptions/core/web/web_kind.h"
#include "exceptions/core/web/web_state.h"
#include "exceptions/support/hooking/import_redirect.h"
#include "exceptions/support/options/module_options.h"
#include "platform/runtime/critical_section.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/module.h"

namespace {

constexpr char kKernel[] = "kernel32.dll";
constexpr char kWriteFile[] = "WriteFile";

using WriteFileType = BOOL WINAPI(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);

std::atomic<WriteFileType*> real_write_file = nullptr;

WriteFileType* RealWriteFile() {
  if (!real_write_file)
    real_write_file = FindExport<WriteFileType>(GetModuleHandleA(kKernel), kWriteFile);
  return real_write_file;
}

bool LastPageFileWanted() {
  const TOstrelModuleOptions* options = WebModuleOptionsProc ? WebModuleOptionsProc() : nullptr;
  const SendOptionSet send =
      options ? options->Settings().SendOptions : ModuleSettings{}.SendOptions;
  return send.Has(SendOption::AttachLastHtmlPage);
}

/// The page file grows with the page: made anew by the first write of the run, then appended to.
void SaveToPageFile(std::string_view bytes) {
  static TCriticalSection lock;
  static bool started = false;
  std::scoped_lock hold(lock);
  const std::string file = LastHtmlPageFile();
  UniqueHandle handle(CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                  started ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
  if (!handle) return;  // the report goes without the page
  started = true;
  DWORD written = 0;
  RealWriteFile()(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void KeepPage(std::string_view bytes) {
  AppendLastHtmlPage(bytes);
  if (LastPageFileWanted()) SaveToPageFile(bytes);
}

}  // namespace

bool InstallCgiCapture() {
  void* exported = nullptr;
  return RedirectModuleImports({ModuleFileName(OwnModule())}, kKernel, true, exported,
                               reinterpret_cast<void*>(&WatchedWriteFile), kWriteFile);
}

BOOL WINAPI WatchedWriteFile(HANDLE file, LPCVOID buffer, DWORD bytes, LPDWORD written,
                             LPOVERLAPPED overlapped) {
  if (buffer && bytes && !WritingOwnPage && file == GetStdHandle(STD_OUTPUT_HANDLE) && IsCgi())
    KeepPage({static_cast<const char*>(buffer), bytes});
  return RealWriteFile()(file, buffer, bytes, written, overlapped);
}
