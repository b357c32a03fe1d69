#include "exceptions/core/dialogs/page_cells.h"

#include <gtest/gtest.h>

#include <cstring>

#include "exceptions/core/dialogs/source_position.h"

TEST(PageCells, VersionsAndSizes) {
  EXPECT_EQ(ShortVersion("6.0.2900.2180"), "6.0.x");
  EXPECT_EQ(ShortVersion("5.1"), "5.1");
  EXPECT_EQ(ShortVersion(""), "");
  EXPECT_EQ(KilobyteText(0), "0 Kb");
  EXPECT_EQ(KilobyteText(1536), "2 Kb");  // 1.5: to the even neighbour
  EXPECT_EQ(KilobyteText(2560), "2 Kb");  // 2.5
  EXPECT_EQ(KilobyteText(1000000), "977 Kb");
}

TEST(PageCells, LineCellsGoBackToLineAndOffset) {
  struct Case {
    const char* cell;
    const char* line;
    const char* offset;
  };
  for (const Case& c : {Case{"123[45]", "123", "45"}, Case{"123", "123", "-1"}, Case{"", "", "-1"},
                        Case{"7[12", "7", "-1"}, Case{"7[]", "7", "-1"}}) {
    const LineCell parsed = ParseLineCell(c.cell);
    EXPECT_EQ(parsed.line, c.line) << c.cell;
    EXPECT_EQ(parsed.offset, c.offset) << c.cell;
  }
  EXPECT_EQ(LineCellText(0, 5, true), "");
  EXPECT_EQ(LineCellText(123, 45, true), "123[45]");
  EXPECT_EQ(LineCellText(123, 45, false), "123");
}

TEST(SourcePosition, RecordHoldsFieldsAtTheirPlacesAndCutsLongNames) {
  const std::string long_unit(5000, 'u');
  SourcePosition position{long_unit, "TfZrCapt", "FormCreate", 45000.5, 123, -1};
  const auto record = SourcePositionRecord(position);
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(&record[0])), 2047u);
  EXPECT_STREQ(reinterpret_cast<const char*>(&record[2048]), "TfZrCapt");
  EXPECT_STREQ(reinterpret_cast<const char*>(&record[3072]), "FormCreate");
  double date;
  std::memcpy(&date, &record[4096], 8);
  EXPECT_EQ(date, 45000.5);
  EXPECT_EQ(record[4104], 123);
  EXPECT_EQ(record[4105], 0);
  for (int i = 4108; i < 4112; ++i) EXPECT_EQ(record[i], 0xFF);
}
