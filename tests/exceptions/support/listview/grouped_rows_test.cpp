#include "exceptions/support/listview/grouped_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// The rows shown, as the list view would hold them after the changes.
class ShownRows {
 public:
  void Apply(const std::vector<RowViewChange>& changes) {
    for (const RowViewChange& change : changes) {
      if (change.kind == RowViewChange::Kind::Insert) {
        ASSERT_LE(change.view_index, rows.size());
        rows.insert(rows.begin() + change.view_index, change.row);
      } else {
        ASSERT_LT(change.view_index, rows.size());
        ASSERT_EQ(rows[change.view_index], change.row);
        rows.erase(rows.begin() + change.view_index);
      }
    }
  }
  std::vector<size_t> rows;
};

/// A thread's group with two entries, a sub-group with one, a separator and a second thread.
struct Fixture {
  Fixture() {
    model.SetIndentBlanks("   ");
    model.Add({"", ""}, "Exception thread", true, 1, -1);  // 0
    model.Add({"00401000", "a"}, "", false, 0, 2);         // 1
    model.Add({"00401010", "b"}, "", false, 0, 2);         // 2
    model.Add({"", ""}, "Stack copy", true, 0, -1);        // 3
    model.Add({"00402000", "c"}, "", false, 0, 3);         // 4
    model.Add({" ", ""}, "", false, 0, -1);                // 5 separator
    model.Add({"", ""}, "Running thread", true, 1, -1);    // 6
    model.Add({"00403000", "d"}, "", false, 0, 0);         // 7
    for (size_t i = 0; i < model.Count(); ++i) shown.rows.push_back(i);
  }
  GroupedRows model;
  ShownRows shown;
};

}  // namespace

TEST(GroupedRows, NestingIndentsAndSeparatorsResetIt) {
  Fixture f;
  EXPECT_FALSE(f.model.Row(1).indented);
  EXPECT_TRUE(f.model.Row(3).indented);
  EXPECT_TRUE(f.model.Row(4).indented);
  EXPECT_EQ(f.model.Row(4).texts[0], "   00402000");
  EXPECT_EQ(f.model.Row(1).texts[0], "00401000");
  EXPECT_TRUE(f.model.Row(5).separator);
  EXPECT_FALSE(f.model.Row(5).indented);
  EXPECT_FALSE(f.model.Row(0).separator);  // a group with blank texts is no separator
  EXPECT_FALSE(f.model.Row(7).indented);   // the next group is a top group again
  EXPECT_EQ(f.model.Row(6).parent, -1);
  EXPECT_EQ(f.model.Row(7).parent, 6);
}

TEST(GroupedRows, CollapsingAndExpandingChangeTheShownItems) {
  Fixture f;
  f.shown.Apply(f.model.Toggle(0, 0));
  EXPECT_EQ(f.shown.rows, (std::vector<size_t>{0, 5, 6, 7}));
  f.shown.Apply(f.model.Toggle(0, 0));
  EXPECT_EQ(f.shown.rows, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7}));

  // Closing the sub-group, then the group, then opening the group: the sub-group stays closed.
  f.shown.Apply(f.model.Toggle(3, 3));
  EXPECT_EQ(f.shown.rows, (std::vector<size_t>{0, 1, 2, 3, 5, 6, 7}));
  f.shown.Apply(f.model.Toggle(0, 0));
  f.shown.Apply(f.model.Toggle(0, 0));
  EXPECT_EQ(f.shown.rows, (std::vector<size_t>{0, 1, 2, 3, 5, 6, 7}));
  EXPECT_FALSE(f.model.Row(4).visible);

  // The last group, with no separator after it.
  f.shown.Apply(f.model.Toggle(6, 5));
  EXPECT_EQ(f.shown.rows, (std::vector<size_t>{0, 1, 2, 3, 5, 6}));
  EXPECT_TRUE(f.model.Toggle(1, 1).empty());  // no group
}

TEST(GroupedRows, TheSignIsHitWhereItIsDrawn) {
  Fixture f;
  struct Case {
    size_t row, view_index;
    int x, y;
    bool hits;
    int dpi = 96;
  };
  const int step = 14;
  // On a screen of twice the pixels to the inch the sign is twice as large, and so is its step.
  for (const Case& c :
       {Case{0, 0, 2, 2, true}, Case{0, 0, 12, 12, true}, Case{0, 0, 13, 5, false},
        Case{0, 0, 5, 13, false}, Case{0, 0, 1, 5, false}, Case{3, 3, step + 2, 2, true},
        Case{3, 3, 5, 5, false}, Case{6, 6, 2, 2, true}, Case{0, 0, 4, 4, true, 192},
        Case{0, 0, 25, 25, true, 192}, Case{0, 0, 26, 10, false, 192},
        Case{0, 0, 10, 26, false, 192}, Case{0, 0, 3, 10, false, 192},
        Case{3, 3, 2 * step + 4, 4, true, 192}, Case{3, 3, 2 * step + 3, 4, false, 192}}) {
    const int s = c.dpi == 96 ? step : 2 * step;
    EXPECT_EQ(GroupedRows::HitsGroupSign(f.model.Row(c.row), c.view_index, s, c.x, c.y, c.dpi),
              c.hits)
        << c.row << " " << c.x << "," << c.y << " at " << c.dpi;
  }
}

TEST(GroupedRows, CaptionLooks) {
  Fixture f;
  EXPECT_EQ(GroupedRows::CaptionLook(f.model.Row(0), 0).colour, kFirstGroupColour);
  EXPECT_EQ(GroupedRows::CaptionLook(f.model.Row(6), 6).colour, kTopGroupColour);
  const GroupCaptionLook sub = GroupedRows::CaptionLook(f.model.Row(3), 3);
  EXPECT_EQ(sub.colour, kSubGroupColour);
  EXPECT_TRUE(sub.shifted);
  f.model.Clear();
  EXPECT_EQ(f.model.Count(), 0u);
  f.model.Add({"x"}, "", false, 0, 0);
  EXPECT_EQ(f.model.Row(0).parent, -1);
}
