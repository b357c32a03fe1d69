#include "logclient/log_record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogRecord, KeepsAtMost254Characters) {
  TLogMsg record;
  record.Assign(std::string(300, 'r'));
  EXPECT_EQ(record.Text(), std::string(254, 'r'));
  record.Assign("ab");
  EXPECT_EQ(record.Text(), "ab");
  EXPECT_EQ(ReadLogRecord(record.Data(), kLogRecordSize), "ab");
}

TEST(LogRecord, ReadingStaysWithinTheBytesThatCame) {
  const unsigned char claims_too_much[] = {200, 'a', 'b', 'c'};
  EXPECT_EQ(ReadLogRecord(claims_too_much, sizeof claims_too_much), "abc");
  EXPECT_EQ(ReadLogRecord(claims_too_much, 1), "");
  EXPECT_EQ(ReadLogRecord(claims_too_much, 0), "");
  EXPECT_EQ(ReadLogRecord(nullptr, 255), "");
  const unsigned char full[256] = {255};
  EXPECT_EQ(ReadLogRecord(full, sizeof full).size(), 255U);
}

}  // namespace
