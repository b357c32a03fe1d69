#include <gtest/gtest.h>

#include "exceptions/core/util/clipboard_text.h"
#include "exceptions/core/util/process_windows.h"
#include "exceptions/core/util/system_tests.h"
#include "platform/runtime/handles.h"

namespace {

DWORD WINAPI DoNothing(void*) {
  return 0;
}

TEST(SystemTests, HandlesAndThreads) {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  EXPECT_TRUE(HandleIsValid(event));
  CloseHandle(event);
  EXPECT_FALSE(HandleIsValid(event));

  UniqueHandle thread(CreateThread(nullptr, 0, DoNothing, nullptr, CREATE_SUSPENDED, nullptr));
  EXPECT_TRUE(IsThreadRunning(thread.get()));
  ResumeThread(thread.get());
  WaitForSingleObject(thread.get(), INFINITE);
  EXPECT_FALSE(IsThreadRunning(thread.get()));
  EXPECT_FALSE(IsThreadRunning(nullptr));

  const char here = 0;
  EXPECT_LT(CurrentStackLimit(), static_cast<const void*>(&here));
  EXPECT_GT(CurrentStackTop(), static_cast<const void*>(&here));
  EXPECT_FALSE(DebuggerPresent());
  EXPECT_FALSE(TempFolder().empty());
  EXPECT_FALSE(WindowsFolder().empty());
}

struct TopWindow {
  explicit TopWindow(DWORD ex_style, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                     HWND owner = nullptr)
      : handle(CreateWindowExA(ex_style, "STATIC", "test", style, 0, 0, 50, 50, owner, nullptr,
                               nullptr, nullptr)) {}
  ~TopWindow() { DestroyWindow(handle); }
  HWND handle;
};

TEST(ProcessWindows, TaskbarWindowsAndTheSnapshot) {
  TakeWindowSnapshot();
  const TopWindow plain(0);
  const TopWindow hidden(0, WS_OVERLAPPEDWINDOW);
  const TopWindow tool(WS_EX_TOOLWINDOW);
  const TopWindow tool_with_button(WS_EX_TOOLWINDOW | WS_EX_APPWINDOW);
  const TopWindow owned(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, plain.handle);
  const TopWindow owned_by_tool(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, tool.handle);

  EXPECT_TRUE(IsTaskbarWindow(plain.handle));
  EXPECT_FALSE(IsTaskbarWindow(hidden.handle));
  EXPECT_FALSE(IsTaskbarWindow(tool.handle));
  EXPECT_TRUE(IsTaskbarWindow(tool_with_button.handle));
  EXPECT_FALSE(IsTaskbarWindow(owned.handle));
  EXPECT_TRUE(IsTaskbarWindow(owned_by_tool.handle));

  EXPECT_TRUE(BelongsToOwnProcess(plain.handle));
  EXPECT_FALSE(BelongsToOwnProcess(GetDesktopWindow()));
  EXPECT_TRUE(IsNewWindow(plain.handle));
  TakeWindowSnapshot();
  EXPECT_FALSE(IsNewWindow(plain.handle));
  const HWND found = FindProcessWindow(GetCurrentProcessId());
  EXPECT_TRUE(found == plain.handle || found == tool_with_button.handle ||
              found == owned_by_tool.handle);
}

TEST(Clipboard, TextArrivesWhole) {
  ASSERT_TRUE(CopyTextToClipboard("report\r\ntext"));
  ASSERT_TRUE(OpenClipboard(nullptr));
  const HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "report\r\ntext");
  GlobalUnlock(data);
  CloseClipboard();
}

}  // namespace
