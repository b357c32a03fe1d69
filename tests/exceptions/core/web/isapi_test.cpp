// A small ISAPI server: it loads the fixture extension and hands it requests with control blocks
// of its own, whose WriteClient and ServerSupportFunction keep what each request was sent.
#include <windows.h>

#include <gtest/gtest.h>
#include <httpext.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/runtime/critical_section.h"

namespace {

struct Answer {
  int headers = 0;
  std::string status;
  std::string header;
  std::string body;
};

TCriticalSection lock;
std::map<HCONN, Answer> answers;

/// A client that has gone: writes to it fail.
const HCONN kGoneClient = reinterpret_cast<HCONN>(9);

BOOL WINAPI WriteClient(HCONN connection, LPVOID buffer, LPDWORD bytes, DWORD) {
  if (connection == kGoneClient) {
    SetLastError(ERROR_NETNAME_DELETED);
    return FALSE;
  }
  std::scoped_lock hold(lock);
  answers[connection].body.append(static_cast<const char*>(buffer), *bytes);
  return TRUE;
}

BOOL WINAPI ServerSupportFunction(HCONN connection, DWORD request, LPVOID buffer, LPDWORD,
                                  LPDWORD data) {
  if (request != HSE_REQ_SEND_RESPONSE_HEADER) return FALSE;
  std::scoped_lock hold(lock);
  ++answers[connection].headers;
  answers[connection].status = static_cast<const char*>(buffer);
  answers[connection].header = reinterpret_cast<const char*>(data);
  return TRUE;
}

class Isapi : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    extension = LoadLibraryA(WEB_ISAPI_DLL);
    ASSERT_TRUE(extension) << GetLastError();
    auto* version = reinterpret_cast<decltype(&GetExtensionVersion)>(
        reinterpret_cast<void*>(GetProcAddress(extension, "GetExtensionVersion")));
    entry = reinterpret_cast<decltype(&HttpExtensionProc)>(
        reinterpret_cast<void*>(GetProcAddress(extension, "HttpExtensionProc")));
    last_warning = reinterpret_cast<const char*(WINAPI*)()>(
        reinterpret_cast<void*>(GetProcAddress(extension, "FixtureLastWarning")));
    fail_outside_request = reinterpret_cast<void(WINAPI*)()>(
        reinterpret_cast<void*>(GetProcAddress(extension, "FixtureFailOutsideRequest")));
    ASSERT_TRUE(version && entry && last_warning && fail_outside_request);
    HSE_VERSION_INFO info{};
    ASSERT_TRUE(version(&info));
  }
  void SetUp() override { answers.clear(); }

  struct Request {
    EXTENSION_CONTROL_BLOCK block{};
    std::string query;
    DWORD result = 0;
  };

  static void Prepare(Request& request, HCONN connection, std::string query) {
    request.query = std::move(query);
    request.block.cbSize = sizeof request.block;
    request.block.ConnID = connection;
    request.block.lpszQueryString = request.query.data();
    request.block.WriteClient = WriteClient;
    request.block.ServerSupportFunction = ServerSupportFunction;
  }
  static void Run(Request& request) { request.result = entry(&request.block); }

  static HMODULE extension;
  static decltype(&HttpExtensionProc) entry;
  static const char*(WINAPI* last_warning)();
  static void(WINAPI* fail_outside_request)();
};

HMODULE Isapi::extension = nullptr;
decltype(&HttpExtensionProc) Isapi::entry = nullptr;
const char*(WINAPI* Isapi::last_warning)() = nullptr;
void(WINAPI* Isapi::fail_outside_request)() = nullptr;

TEST_F(Isapi, ConcurrentRequestsEachGetTheirOwnAnswer) {
  // Either request may come second; the error page must go to the failing one both ways.
  for (const bool failing_first : {true, false}) {
    answers.clear();
    Request failing, page;
    const HCONN failing_id = reinterpret_cast<HCONN>(failing_first ? 1 : 2);
    const HCONN page_id = reinterpret_cast<HCONN>(failing_first ? 2 : 1);
    Prepare(failing, failing_id, "fail&pair");
    Prepare(page, page_id, "page&pair");
    std::thread first([&] { Run(failing_first ? failing : page); });
    std::thread second([&] { Run(failing_first ? page : failing); });
    first.join();
    second.join();
    EXPECT_EQ(failing.result, static_cast<DWORD>(HSE_STATUS_SUCCESS));
    EXPECT_EQ(page.result, static_cast<DWORD>(HSE_STATUS_SUCCESS));

    const Answer& error = answers[failing_id];
    EXPECT_EQ(error.status, "500 Internal Server Error");
    EXPECT_EQ(failing.block.dwHttpStatusCode, 500u);
    EXPECT_EQ(error.header,
              "Content-Type: text/html\r\nCache-Control: no-store\r\n"
              "Content-Length: " +
                  std::to_string(error.body.size()) + "\r\n\r\n");
    // The report, through the library's real dispatch, which names the failure.
    EXPECT_NE(error.body.find("2.5 Message: &lt;b&gt;request failed&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(error.body.find("<b>"), std::string::npos);
    EXPECT_NE(error.body.find("<!-- OstrelLog ID: "), std::string::npos);

    const Answer& answer = answers[page_id];
    EXPECT_EQ(answer.status, "");
    EXPECT_EQ(answer.body, "<html><body>The answer of the page request</body></html>");
    // The server's own routine is back in the blocks once the requests have ended.
    EXPECT_EQ(failing.block.WriteClient, &WriteClient);
    EXPECT_EQ(page.block.WriteClient, &WriteClient);
  }
}

TEST_F(Isapi, RequestThatFailsTwiceGetsOneErrorPage) {
  Request request;
  const HCONN connection = reinterpret_cast<HCONN>(3);
  Prepare(request, connection, "twice");
  Run(request);
  const Answer& answer = answers[connection];
  EXPECT_EQ(answer.headers, 1);
  EXPECT_NE(answer.body.find("the first failure."), std::string::npos);
  const size_t id = answer.body.find("<!-- OstrelLog ID: ");
  ASSERT_NE(id, std::string::npos);
  EXPECT_EQ(answer.body.find("<!-- OstrelLog ID: ", id + 1), std::string::npos);
  EXPECT_EQ(answer.body.find("request failed"), std::string::npos);
}

TEST_F(Isapi, PageThatCannotBeSentAndFailureOfNoRequestAreWarnings) {
  Request gone;
  Prepare(gone, kGoneClient, "fail");
  Run(gone);
  EXPECT_STREQ(last_warning(), "ISAPI: Cannot send the error page.");

  // Once its request has ended, a thread's failure answers no client: not even the last one.
  Request answered;
  Prepare(answered, reinterpret_cast<HCONN>(3), "page");
  Run(answered);
  fail_outside_request();
  EXPECT_STREQ(last_warning(), "ISAPI: ServerECB = nil");
  EXPECT_EQ(answers[reinterpret_cast<HCONN>(3)].body,
            "<html><body>The answer of the page request</body></html>");
  EXPECT_EQ(answers[reinterpret_cast<HCONN>(3)].status, "");
}

}  // namespace
