#include "exceptions/support/options/show_set.h"

namespace {

struct MovedRows {
  int new_first;
  int old_first;
  int count;
};

/// Old rows 4, 20 to 22 and 27 to 31 are gone.
constexpr MovedRows kOldRows[] = {
    {.new_first = 0, .old_first = 0, .count = 4},
    {.new_first = 4, .old_first = 5, .count = 15},
    {.new_first = 19, .old_first = 23, .count = 4},
    {.new_first = 23, .old_first = 32, .count = 8},
};

}  // namespace

ShowSet ShowSet::FromOldLayout() const {
  ShowSet result;
  for (const MovedRows& rows : kOldRows) {
    for (int i = 0; i < rows.count; ++i) {
      result = result.With(rows.new_first + i, Has(rows.old_first + i));
    }
  }
  return result;
}
