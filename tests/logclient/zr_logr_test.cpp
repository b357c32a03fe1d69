// The client against a stand-in server window of the test's own thread.

#include "logclient/zr_logr.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logclient/channel.h"
#include "logclient/log_record.h"
#include "platform/gui/application.h"
#include "shared/zr_regs.h"

namespace {

struct Received {
  std::string text;
  DWORD size;
  ULONG_PTR number;
  WPARAM sender;
};

std::vector<Received> received;
LRESULT reply = static_cast<LRESULT>(TServerState::Active);

LRESULT CALLBACK StandInServer(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_COPYDATA) return DefWindowProcA(window, message, wparam, lparam);
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
  received.push_back(
      {ReadLogRecord(data->lpData, data->cbData), data->cbData, data->dwData, wparam});
  return reply;
}

HWND MakeStandInServer() {
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = StandInServer;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.lpszClassName = kServerClassName;
  RegisterClassA(&window_class);
  return CreateWindowA(kServerClassName, kServerTitle, WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                       nullptr, window_class.hInstance, nullptr);
}

// One run of the client, step by step: its state lasts as long as the process.
TEST(ZrLogr, SendsEachLineInOneRecordUntilTheServerAnswersUnknown) {
  PutRegBoolean(kLoggerKey, kLogRunningValue, true);
  ZrLogrStart();
  ASSERT_TRUE(MakeStandInServer());

  Log("", "");
  ASSERT_EQ(received.size(), 1U);
  EXPECT_TRUE(received[0].text.starts_with("*** LogrInit *** ")) << received[0].text;
  EXPECT_NE(received[0].text.find(" Ostrael not active. Parm="), std::string::npos);
  EXPECT_EQ(received[0].size, kLogRecordSize);
  EXPECT_EQ(received[0].number, 1U);
  EXPECT_EQ(received[0].sender, reinterpret_cast<WPARAM>(Application().Handle()));

  Log(std::string(300, 'r'), "m");
  ASSERT_EQ(received.size(), 2U);
  EXPECT_EQ(received[1].text, "  " + std::string(252, 'r'));
  EXPECT_EQ(received[1].size, kLogRecordSize);
  EXPECT_EQ(received[1].number, 2U);

  reply = static_cast<LRESULT>(TServerState::Suspended);
  Log("<Block", "");
  Log("Inside", "x");
  ASSERT_EQ(received.size(), 4U);
  EXPECT_TRUE(received[3].text.starts_with("1  Inside\t")) << received[3].text;

  reply = static_cast<LRESULT>(TServerState::Unknown);
  Log("Answered", "0");
  Log("Not", "sent");
  ZrLogrStop();
  ASSERT_EQ(received.size(), 5U);
  EXPECT_TRUE(received[4].text.starts_with("1  Answered\t"));
}

}  // namespace
