#include "shared/zr_util.h"

#include <gmock/gmock.h>

#include <vector>

#include "platform/gui/screen_cursor.h"
#include "platform/runtime/module.h"
#include "platform/runtime/scope_exit.h"

namespace {

using testing::ElementsAre;

/// What the program sent to the debugger, seen as a debugger sees it.
class DebuggerOutput {
 public:
  DebuggerOutput() : handler_(AddVectoredExceptionHandler(1, Catch)) { lines_.clear(); }
  ~DebuggerOutput() { RemoveVectoredExceptionHandler(handler_); }

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  static LONG CALLBACK Catch(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode == DBG_PRINTEXCEPTION_C && record.NumberParameters >= 2) {
      lines_.emplace_back(reinterpret_cast<const char*>(record.ExceptionInformation[1]));
    }
    return EXCEPTION_CONTINUE_SEARCH;
  }

  static inline std::vector<std::string> lines_;
  void* handler_;
};

TEST(ZrUtil, RestoreCursorCountsDownToZeroAndSaysSo) {
  DebuggerOutput debugger;
  SetScreenCursor(TCursor::HourGlass);
  EXPECT_EQ(RestoreCursor("Fresh", false), 0);
  EXPECT_EQ(ScreenCursor(), TCursor::Default);

  ClockCnt = 3;
  EXPECT_EQ(RestoreCursor("Nested", false), 2);
  SetScreenCursor(TCursor::HourGlass);
  EXPECT_EQ(RestoreCursor("Forced", true), 0);
  EXPECT_EQ(ScreenCursor(), TCursor::Default);

  EXPECT_THAT(debugger.Lines(),
              ElementsAre("Fresh______________________________ ClockCnt=0",
                          "===Nested__________________________ ClockCnt=3",
                          "==Forced___________________________ ClockCnt=2 *** FORCE ***"));
}

TEST(ZrUtil, ExeDirIsTheProgramsFolder) {
  DebuggerOutput debugger;
  const std::string program = ModuleFileName();
  const std::string folder = ExeDir();
  EXPECT_EQ(folder + "\\", program.substr(0, program.rfind('\\') + 1));
  EXPECT_THAT(debugger.Lines(), ElementsAre(DebugLine("ZrUtil.ExeDir", "Result=" + folder)));
}

TEST(ZrUtil, SmallHelpers) {
  EXPECT_EQ(RectToStr({-1, 2, 300, 12345}), "ltRB=(  -1,   2, 300,12345)");
  EXPECT_EQ(IMax(-3, 2), 2);
  EXPECT_EQ(IMin(-3, 2), -3);
  EXPECT_FALSE(IsWin9x());
}

TEST(ZrUtil, SetTopMostPutsAWindowAboveOthersAndBack) {
  const HWND window = CreateWindowExA(0, "STATIC", "top", WS_POPUP, 10, 10, 50, 50, nullptr,
                                      nullptr, nullptr, nullptr);
  const ScopeExit destroy([window] { DestroyWindow(window); });
  auto topmost = [window] { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  SetTopMost(window, true);
  EXPECT_TRUE(topmost());
  SetTopMost(window, false);
  EXPECT_FALSE(topmost());
}

}  // namespace
