#include "capture/rect_editor.h"

#include <gtest/gtest.h>

namespace {

constexpr TSize kPicture{200, 100};
constexpr TZrRect kTrim{10, 10, 100, 50};

/// A picture with the trim rectangle kTrim drawn by a band.
TRectEditor WithTrim() {
  TRectEditor editor;
  editor.Reset(kPicture);
  editor.Press({kTrim.Left, kTrim.Top});
  editor.Drag({kTrim.Right, kTrim.Bottom});
  EXPECT_EQ(editor.Release({kTrim.Right, kTrim.Bottom}), TRelease::Changed);
  return editor;
}

void Band(TRectEditor& editor, TPoint from, TPoint to) {
  ASSERT_EQ(editor.Press(from).kind, TPress::Kind::BandStarted);
  editor.Drag(to);
  editor.Release(to);
}

TEST(RectEditor, BeforeTheFirstPictureEverythingIsIgnored) {
  TRectEditor editor;
  EXPECT_EQ(editor.Press({5, 5}).kind, TPress::Kind::Nothing);
  EXPECT_EQ(editor.Drag({9, 9}), std::nullopt);
  EXPECT_EQ(editor.Release({9, 9}), TRelease::Nothing);
  EXPECT_FALSE(editor.HandleArrow(TArrow::Left, {}));
  EXPECT_EQ(editor.HoverCursor({0, 0}), TEditCursor::Default);
  EXPECT_FALSE(editor.RemoveRect());
  EXPECT_FALSE(editor.HasRects());
}

TEST(RectEditor, APressGrabsTheSideWithinOnePixelAlongItsWholeLine) {
  struct Case {
    TPoint press;
    TPress::Kind kind;
    TSide side;
    TPoint pointer;
  };
  const Case cases[] = {
      {{11, 30}, TPress::Kind::SideGrabbed, TSide::Left, {10, 30}},
      {{12, 30}, TPress::Kind::BandStarted, TSide::None, {12, 30}},
      {{10, 95}, TPress::Kind::SideGrabbed, TSide::Left, {10, 95}},  // far below the rectangle
      {{101, 30}, TPress::Kind::SideGrabbed, TSide::Right, {100, 30}},
      {{50, 9}, TPress::Kind::SideGrabbed, TSide::Top, {50, 10}},
      {{150, 51}, TPress::Kind::SideGrabbed, TSide::Bottom, {150, 50}},
      {{11, 11}, TPress::Kind::SideGrabbed, TSide::Left, {10, 11}},  // left comes before top
  };
  for (const Case& test : cases) {
    TRectEditor editor = WithTrim();
    const TPress press = editor.Press(test.press);
    EXPECT_EQ(press.kind, test.kind) << test.press.X << "," << test.press.Y;
    EXPECT_EQ(editor.Side(), test.side) << test.press.X << "," << test.press.Y;
    EXPECT_EQ(press.pointer, test.pointer) << test.press.X << "," << test.press.Y;
  }
}

TEST(RectEditor, TheFirstBandTrimsAndLaterOnesClearInsideTheTrim) {
  TRectEditor editor;
  editor.Reset(kPicture);
  Band(editor, {100, 50}, {10, 10});  // drawn from bottom right to top left
  EXPECT_EQ(editor.MainRect(), kTrim);
  Band(editor, {90, 40}, {150, 90});  // reaches out of the trim rectangle
  ASSERT_EQ(editor.Count(), 3);
  EXPECT_EQ(editor.CurrentRect(), TZrRect(90, 40, 100, 50));
  Band(editor, {120, 60}, {180, 90});  // wholly outside: nothing added
  EXPECT_EQ(editor.Count(), 3);
  EXPECT_EQ(editor.CurIdx(), 2);
}

TEST(RectEditor, ASmallBandIsAClickThatMakesTheTrimCurrent) {
  TRectEditor editor = WithTrim();
  Band(editor, {20, 20}, {40, 30});
  ASSERT_EQ(editor.CurIdx(), 2);
  Band(editor, {60, 40}, {64, 44});  // 4 x 4
  EXPECT_EQ(editor.CurIdx(), 1);
  EXPECT_EQ(editor.Count(), 3);
  Band(editor, {60, 12}, {64, 48});  // 4 x 36 is not a click
  EXPECT_EQ(editor.Count(), 4);
}

TEST(RectEditor, APressInsideAClearedAreaSelectsTheNewest) {
  TRectEditor editor = WithTrim();
  Band(editor, {20, 20}, {40, 40});
  Band(editor, {60, 45}, {30, 30});  // overlaps the first
  Band(editor, {70, 15}, {72, 17});  // click: the trim is current again
  EXPECT_EQ(editor.Press({35, 35}).kind, TPress::Kind::AreaSelected);
  EXPECT_EQ(editor.CurIdx(), 3);
  EXPECT_EQ(editor.Press({25, 25}).kind, TPress::Kind::AreaSelected);
  EXPECT_EQ(editor.CurIdx(), 2);
}

TEST(RectEditor, ADraggedSideOfAClearedAreaStaysInsideTheTrim) {
  TRectEditor editor = WithTrim();
  Band(editor, {20, 20}, {40, 40});
  editor.Press({40, 30});  // right side
  EXPECT_EQ(editor.Drag({150, 90}), TPoint(100, 50));
  EXPECT_EQ(editor.GuidePt(), TPoint(100, 0));
  editor.Release({180, 95});  // released further out still
  EXPECT_EQ(editor.CurrentRect(), TZrRect(20, 20, 100, 40));
  editor.Press({20, 30});  // left side, pulled out past the trim's left side
  editor.Release({5, 30});
  EXPECT_EQ(editor.CurrentRect(), TZrRect(10, 20, 100, 40));
}

TEST(RectEditor, ADraggedSideOfTheTrimGoesWhereverReleasedAndIsNormalised) {
  TRectEditor editor = WithTrim();
  editor.Press({10, 30});
  EXPECT_EQ(editor.Drag({150, 30}), std::nullopt);
  editor.Release({150, 30});
  EXPECT_EQ(editor.MainRect(), TZrRect(100, 10, 150, 50));
}

TEST(RectEditor, ArrowsFollowTheKeyTable) {
  constexpr TKeyModifiers kNone{};
  constexpr TKeyModifiers kShift{true, false, false};
  constexpr TKeyModifiers kCtrl{false, true, false};
  constexpr TKeyModifiers kAlt{false, false, true};
  struct Case {
    TArrow arrow;
    TKeyModifiers shift;
    TZrRect trim;  // kTrim afterwards
    TZrRect area;  // the cleared area (10, 20, 100, 40) at the trim's sides afterwards
  };
  const Case cases[] = {
      {TArrow::Left, kShift, {10, 10, 99, 50}, {10, 20, 99, 40}},
      {TArrow::Left, kCtrl, {9, 10, 99, 50}, {10, 20, 100, 40}},
      {TArrow::Left, kNone, {9, 10, 100, 50}, {10, 20, 100, 40}},
      {TArrow::Left, kAlt, {9, 10, 100, 50}, {10, 20, 100, 40}},
      {TArrow::Right, kNone, {11, 10, 100, 50}, {11, 20, 100, 40}},
      {TArrow::Right, kCtrl, {11, 10, 101, 50}, {10, 20, 100, 40}},
      {TArrow::Right, kShift, {10, 10, 101, 50}, {10, 20, 100, 40}},
      {TArrow::Right, kAlt, {10, 10, 100, 50}, {10, 20, 100, 40}},
      {TArrow::Up, kShift, {10, 10, 100, 49}, {10, 20, 100, 39}},
      {TArrow::Up, kNone, {10, 9, 100, 50}, {10, 19, 100, 40}},
      {TArrow::Down, kShift, {10, 10, 100, 51}, {10, 20, 100, 41}},
      {TArrow::Down, kAlt, {10, 10, 100, 50}, {10, 20, 100, 40}},
  };
  for (const Case& test : cases) {
    const int row = static_cast<int>(&test - cases);
    TRectEditor trim = WithTrim();
    EXPECT_TRUE(trim.HandleArrow(test.arrow, test.shift));
    EXPECT_EQ(trim.MainRect(), test.trim) << "row " << row;

    TRectEditor area = WithTrim();
    Band(area, {5, 20}, {120, 40});
    area.HandleArrow(test.arrow, test.shift);
    EXPECT_EQ(area.CurrentRect(), test.area) << "row " << row;
  }
}

TEST(RectEditor, ArrowsDoNotNormalise) {
  TRectEditor editor;
  editor.Reset(kPicture);
  Band(editor, {10, 10}, {20, 20});
  for (int i = 0; i < 10; ++i) editor.HandleArrow(TArrow::Right, {});
  EXPECT_EQ(editor.MainRect(), TZrRect(20, 10, 20, 20));
  editor.HandleArrow(TArrow::Right, {});
  EXPECT_EQ(editor.MainRect(), TZrRect(21, 10, 20, 20));
}

TEST(RectEditor, RemovingAClearedAreaMakesThePreviousCurrent) {
  TRectEditor editor = WithTrim();
  Band(editor, {20, 20}, {30, 30});
  Band(editor, {40, 35}, {50, 45});
  EXPECT_TRUE(editor.RemoveRect());
  EXPECT_EQ(editor.CurIdx(), 2);
  EXPECT_EQ(editor.CurrentRect(), TZrRect(20, 20, 30, 30));
  EXPECT_TRUE(editor.RemoveRect());
  EXPECT_EQ(editor.CurIdx(), 1);
  EXPECT_FALSE(editor.RemoveRect());
  EXPECT_EQ(editor.Count(), 2);
}

TEST(RectEditor, HoverCursorsShowTheSides) {
  const TRectEditor editor = WithTrim();
  EXPECT_EQ(editor.HoverCursor({9, 80}), TEditCursor::SizeWE);
  EXPECT_EQ(editor.HoverCursor({101, 30}), TEditCursor::SizeWE);
  EXPECT_EQ(editor.HoverCursor({50, 51}), TEditCursor::SizeNS);
  EXPECT_EQ(editor.HoverCursor({50, 30}), TEditCursor::Default);
}

}  // namespace
