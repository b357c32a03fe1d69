#include "exceptions/core/web/web_state.h"

#include <mutex>
#include <random>

#include "exceptions/core/util/system_tests.h"
#include "exceptions/core/web/error_page.h"
#include "exceptions/core/web/isapi_requests.h"
#include "platform/runtime/critical_section.h"

namespace {

constexpr char kLastPageFileName[] = "LastHTMLPage.html";

// ISAPI requests and CGI writes come from any thread.
TCriticalSection& Lock() {
  static TCriticalSection lock;
  return lock;
}
std::string last_page;
std::string id_comment;

}  // namespace

std::string LastHtmlPage(DWORD thread_id) {
  if (auto page = IsapiRequestPage(thread_id)) return *page;
  std::scoped_lock hold(Lock());
  return last_page;
}

void SetLastHtmlPage(std::string page) {
  std::scoped_lock hold(Lock());
  last_page = std::move(page);
}

void AppendLastHtmlPage(std::string_view bytes) {
  std::scoped_lock hold(Lock());
  last_page += bytes;
}

std::string LastHtmlPageFile() {
  return TempFolder() + kLastPageFileName;
}

std::string LastReportIdComment() {
  std::scoped_lock hold(Lock());
  return id_comment;
}

std::string NewReportIdComment() {
  static std::mt19937 numbers{std::random_device{}()};
  std::scoped_lock hold(Lock());
  id_comment = ReportIdComment(static_cast<std::uint32_t>(numbers()));
  return id_comment;
}
