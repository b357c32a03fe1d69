#include "exceptions/core/handling/unit_table_hook.h"

#include <gtest/gtest.h>

#include <vector>

#include "exceptions/core/handling/library_state.h"
#include "platform/runtime/units.h"

namespace {

// What the library's marks said while each step ran.
std::vector<bool> starting_seen;
std::vector<bool> stopping_seen;

void NoteMarks() {
  starting_seen.push_back(Library().in_unit_initialisation);
  stopping_seen.push_back(Library().in_unit_finalisation);
}

void OwnStart() {
  HookUnitTable(OwnStart);
  NoteMarks();
}

void LastStart() {
  NoteMarks();
}
void OwnStop() {
  NoteMarks();
}

// The last unit has no stop step: shut-down begins with the one before it that has one.
Unit units[] = {
    {OwnStart, OwnStop},
    {LastStart, nullptr},
};

TEST(UnitTableHook, MarksTheEndOfStartUpAndTheBeginningOfShutDown) {
  Library().in_unit_initialisation = true;
  Library().in_unit_finalisation = false;
  ASSERT_TRUE(StartUnits(units));
  EXPECT_FALSE(Library().in_unit_initialisation);
  EXPECT_EQ(units[1].start, LastStart);  // the entry is given back once its step has run

  ASSERT_TRUE(StopUnits());
  EXPECT_TRUE(Library().in_unit_finalisation);
  // Own start and the last start still in start-up; the stop already in shut-down.
  EXPECT_EQ(starting_seen, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(stopping_seen, (std::vector<bool>{false, false, true}));
}

}  // namespace
