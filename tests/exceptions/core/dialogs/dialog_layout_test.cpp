#include "exceptions/core/dialogs/dialog_layout.h"

#include <gtest/gtest.h>

namespace {

int SixPerChar(std::string_view text) {
  return static_cast<int>(6 * text.size());
}

const CompactMetrics kMetrics{4, 4, 18, 13, 1000};

}  // namespace

TEST(DialogLayout, TabsMapOverMissingPages) {
  const PresentPages all;
  const PresentPages no_modules{false, true, true};
  const PresentPages neither{false, false, true};
  EXPECT_EQ(PageOfTab(2, all), DialogPage::Modules);
  EXPECT_EQ(PageOfTab(2, no_modules), DialogPage::Cpu);
  EXPECT_EQ(PageOfTab(2, neither), DialogPage::Other);
  EXPECT_EQ(TabOfPage(DialogPage::Other, neither), 2);
  EXPECT_EQ(TabOfPage(DialogPage::Cpu, no_modules), 2);
}

TEST(DialogLayout, FirstPageFallsBackToGeneral) {
  const PresentPages no_other{true, true, false};
  const PresentPages no_modules{false, true, true};
  EXPECT_EQ(FirstPage(3, no_other), DialogPage::Cpu);
  EXPECT_EQ(FirstPage(4, no_other), DialogPage::General);    // no custom data
  EXPECT_EQ(FirstPage(2, no_modules), DialogPage::General);  // page switched off
  EXPECT_EQ(FirstPage(9, PresentPages{}), DialogPage::General);
  EXPECT_EQ(FirstPage(0x81, PresentPages{}), DialogPage::CallStack);  // the high bit is no page
}

TEST(DialogLayout, ExtraHeightAndButtonWidth) {
  EXPECT_EQ(ExtraHeight(false, false, false, false, 96), 0);
  EXPECT_EQ(ExtraHeight(true, true, false, false, 96), 34);
  EXPECT_EQ(ExtraHeight(false, false, true, true, 96), 34);
  EXPECT_EQ(ExtraHeight(true, false, true, false, 96), 20);
  EXPECT_EQ(ExtraHeight(true, true, false, false, 144), 51);
  EXPECT_EQ(ExtraHeight(true, false, true, false, 192), 40);
  EXPECT_EQ(ButtonWidth({"OK", "Kill"}, SixPerChar, 96), 75);
  EXPECT_EQ(ButtonWidth({"OK", std::string(20, 'x')}, SixPerChar, 96), 126);
  EXPECT_EQ(ButtonWidth({"OK", std::string(20, 'x')}, SixPerChar, 192), 150);
}

TEST(DialogLayout, LengthsScaleToTheScreenRoundedToTheNearestPixel) {
  struct Case {
    int length, dpi, expected;
  };
  for (const Case& c : {Case{75, 96, 75}, Case{75, 144, 113}, Case{75, 192, 150}, Case{13, 120, 16},
                        Case{-3, 144, -5}, Case{0, 192, 0}}) {
    EXPECT_EQ(Scaled(c.length, c.dpi), c.expected) << c.length << " at " << c.dpi;
  }
}

TEST(DialogLayout, CompactDialogIsAtLeast250WideAndWrapsWideLines) {
  const CompactLayout small = CompactDialogLayout("Oops", "", kMetrics, SixPerChar);
  EXPECT_EQ(small.dialog_width, 250);
  EXPECT_EQ(small.text_height, 26);  // the message and the check-box line
  EXPECT_EQ(small.dialog_height, 8 + 18 + 86);

  const std::string wide(200, 'w');  // 1200 pixels in a room of 640 - 66
  const CompactLayout wrapped = CompactDialogLayout(wide, "", kMetrics, SixPerChar);
  EXPECT_EQ(wrapped.text_width, 640 - 66);
  EXPECT_EQ(wrapped.dialog_width, 640);
  EXPECT_EQ(wrapped.text_height, 13 * 3 + 13);  // the long line takes three
}

TEST(DialogLayout, CompactDialogScalesItsMarginsAndRoomWithTheScreen) {
  CompactMetrics at_192 = kMetrics;
  at_192.dpi = 192;
  at_192.max_dialog_height = 2000;
  const CompactLayout small = CompactDialogLayout("Oops", "", at_192, SixPerChar);
  EXPECT_EQ(small.dialog_width, 500);
  EXPECT_EQ(small.dialog_height, 8 + 18 + 172);
  // 900 pixels, which wrap in a room of 640 - 66, fit into one of 1280 - 124.
  const CompactLayout wide = CompactDialogLayout(std::string(150, 'w'), "", at_192, SixPerChar);
  EXPECT_EQ(wide.text_width, 900 + 32);
  EXPECT_EQ(wide.text_height, 26);
}

TEST(DialogLayout, AHugeMessageKeepsTheDialogOnTheScreen) {
  std::string huge;
  for (int i = 0; i < 5000; ++i) huge += "line of the message\r\n";
  const CompactLayout layout = CompactDialogLayout(huge, "", kMetrics, SixPerChar);
  EXPECT_EQ(layout.dialog_height, 1000);
  EXPECT_LE(layout.text_height - 39 + 8 + 18 + 86, 1000);
}

TEST(DialogLayout, WrappedHeightCountsEmptyLinesAsBlanks) {
  EXPECT_EQ(WrappedTextHeight("abc\r\n\r\n" + std::string(50, 'x'), 100, 10, SixPerChar),
            10 + 10 + 30);
}

TEST(DialogLayout, StoredPlacementIsPulledOntoTheScreen) {
  struct Case {
    int left, top, width, height;
    int want_left, want_top;
  };
  for (const Case& c :
       {Case{100, 50, 745, 468, 100, 50}, Case{900, 700, 745, 468, 1024 - 745, 768 - 468 - 20},
        Case{-30, -5, 745, 468, 0, 0}, Case{0, 0, 2000, 2000, 0, 0}}) {
    const DialogPlacement placement =
        LoadPlacementValues(1024, 768, 20, 96, [&](const char* key, int) {
          const std::string name = key;
          if (name == "Left") return c.left;
          if (name == "Top") return c.top;
          if (name == "Width") return c.width;
          if (name == "Height") return c.height;
          return 1;
        });
    EXPECT_EQ(placement.left, c.want_left) << c.left;
    EXPECT_EQ(placement.top, c.want_top) << c.top;
  }
  const DialogPlacement defaults =
      LoadPlacementValues(1024, 768, 20, 96, [](const char*, int d) { return d; });
  EXPECT_EQ(defaults.left, (1024 - 745) / 2);
  EXPECT_EQ(defaults.top, (768 - 488) / 2);
  EXPECT_EQ(defaults.state, 1);
  // The default size grows with the screen's pixels to the inch; a stored one is kept as it is.
  const DialogPlacement scaled =
      LoadPlacementValues(3840, 2160, 40, 192, [](const char*, int d) { return d; });
  EXPECT_EQ(scaled.width, 1490);
  EXPECT_EQ(scaled.height, 936);
  const DialogPlacement stored = LoadPlacementValues(
      3840, 2160, 40, 192, [](const char* key, int d) { return key[0] == 'W' ? 800 : d; });
  EXPECT_EQ(stored.width, 800);
  const DialogPlacement small =
      LoadPlacementValues(1280, 900, 40, 192, [](const char*, int d) { return d; });
  EXPECT_EQ(small.width, 1280);
  EXPECT_EQ(small.height, 860);
}

TEST(DialogLayout, SettingsThatAreNoNumberGiveTheDefault) {
  EXPECT_EQ(SettingNumber("120", 7), 120);
  EXPECT_EQ(SettingNumber(" -3 ", 7), -3);
  for (const char* bad : {"", "abc", "12px", "99999999999", "1.5"})
    EXPECT_EQ(SettingNumber(bad, 7), 7) << bad;
}

TEST(DialogLayout, EveryLineEndBecomesCrLf) {
  EXPECT_EQ(WithCrLfLineEnds("a\rb\nc\r\nd"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(WithCrLfLineEnds("\n\r\r\n"), "\r\n\r\n\r\n");  // LF CR is two line ends
  EXPECT_EQ(WithCrLfLineEnds(""), "");
}

TEST(DialogLayout, GrownColumnsNarrowToTheBudgetAndNotBelowTheirFloors) {
  struct Case {
    std::vector<int> widths, floors;
    int budget;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{100, 200, 50}, {100, 100, 50}, 400, {100, 200, 50}},     // it fits: nothing changes
      {{200, 300, 50}, {100, 100, 50}, 400, {150, 200, 50}},     // in proportion to the growth
      {{200, 300, 50}, {100, 100, 50}, 100, {100, 100, 50}},     // no further than the floors
      {{101, 102, 103}, {100, 100, 100}, 303, {100, 101, 102}},  // rounding, a pixel at a time
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NarrowedToBudget(c.widths, c.floors, c.budget), c.expected) << c.budget;
  }
}
