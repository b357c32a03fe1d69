#include "exceptions/core/web/isapi_requests.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "exceptions/support/hooking/splicing.h"
#include "platform/runtime/critical_section.h"
#include "platform/runtime/module.h"

namespace {

constexpr char kEntryName[] = "HttpExtensionProc";

using HttpExtensionProcType = DWORD WINAPI(EXTENSION_CONTROL_BLOCK*);

struct Request {
  DWORD thread_id;
  EXTENSION_CONTROL_BLOCK* control_block;
  ServerWriteClient server_write;
  std::string page;
  bool answered_with_error = false;
};

TCriticalSection& Lock() {
  static TCriticalSection lock;
  return lock;
}
std::vector<Request>& Requests() {
  static std::vector<Request> requests;
  return requests;
}
HttpExtensionProcType* unwatched_entry = nullptr;

Request* FindByThread(DWORD thread_id) {
  auto& requests = Requests();
  auto found = std::ranges::find(requests, thread_id, &Request::thread_id);
  return found == requests.end() ? nullptr : &*found;
}

Request* FindByConnection(HCONN connection) {
  auto& requests = Requests();
  auto found = std::ranges::find_if(
      requests, [&](const Request& r) { return r.control_block->ConnID == connection; });
  return found == requests.end() ? nullptr : &*found;
}

BOOL WINAPI WatchedWriteClient(HCONN connection, LPVOID buffer, LPDWORD bytes, DWORD reserved) {
  ServerWriteClient server_write = nullptr;
  {
    std::scoped_lock hold(Lock());
    if (Request* request = FindByConnection(connection)) {
      server_write = request->server_write;
      if (buffer && bytes) request->page.append(static_cast<const char*>(buffer), *bytes);
    }
  }
  if (!server_write) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return server_write(connection, buffer, bytes, reserved);
}

/// Enters the request under the calling thread and puts the watch between the extension and the
/// server's WriteClient; undone when the request ends.
class RequestEntry {
 public:
  explicit RequestEntry(EXTENSION_CONTROL_BLOCK* control_block) : control_block_(control_block) {
    std::scoped_lock hold(Lock());
    Requests().push_back(
        {GetCurrentThreadId(), control_block, control_block->WriteClient, {}, false});
    control_block->WriteClient = WatchedWriteClient;
  }
  RequestEntry(const RequestEntry&) = delete;
  RequestEntry& operator=(const RequestEntry&) = delete;
  ~RequestEntry() {
    std::scoped_lock hold(Lock());
    auto& requests = Requests();
    auto found = std::ranges::find(requests, control_block_, &Request::control_block);
    if (found == requests.end()) return;
    control_block_->WriteClient = found->server_write;
    requests.erase(found);
  }

 private:
  EXTENSION_CONTROL_BLOCK* control_block_;
};

}  // namespace

bool InstallIsapiHook() {
  auto* entry = FindExport<HttpExtensionProcType>(OwnModule(), kEntryName);
  if (!entry || unwatched_entry) return false;
  unwatched_entry = reinterpret_cast<HttpExtensionProcType*>(
      SpliceProcedure(reinterpret_cast<void*>(entry),
                      reinterpret_cast<void*>(&WatchedHttpExtensionProc), kEntryName));
  return true;
}

DWORD WINAPI WatchedHttpExtensionProc(EXTENSION_CONTROL_BLOCK* control_block) {
  if (!control_block) return unwatched_entry(control_block);
  RequestEntry entry(control_block);
  return unwatched_entry(control_block);
}

std::optional<IsapiRequest> IsapiRequestOf(DWORD thread_id) {
  std::scoped_lock hold(Lock());
  const Request* request = FindByThread(thread_id);
  if (!request) return std::nullopt;
  return IsapiRequest{request->control_block, request->server_write};
}

std::optional<std::string> IsapiRequestPage(DWORD thread_id) {
  std::scoped_lock hold(Lock());
  const Request* request = FindByThread(thread_id);
  if (!request) return std::nullopt;
  return request->page;
}

bool TakeIsapiErrorPageTurn(DWORD thread_id) {
  std::scoped_lock hold(Lock());
  Request* request = FindByThread(thread_id);
  if (!request || request->answered_with_error) return false;
  request->answered_with_error = true;
  return true;
}
