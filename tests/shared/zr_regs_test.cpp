#include "shared/zr_regs.h"

#include <gmock/gmock.h>

#include "platform/runtime/registry.h"
#include "shared/box_answerer.h"
#include "shared/raw_registry.h"

namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr char kKey[] = "\\Software\\Kelmar\\ZrTest";
constexpr char kMissingKey[] = "\\Software\\Kelmar\\ZrNeverWritten";

void DeleteKey(const char* key) {
  DeleteRawKey(key + 1);
}

class ZrRegs : public testing::Test {
 protected:
  ZrRegs() {
    DeleteKey(kKey);
    DeleteKey(kFallbackKey);
  }
  ~ZrRegs() override {
    DeleteKey(kKey);
    DeleteKey(kFallbackKey);
  }

  /// Writes around the units under test, as another program would.
  static void Store(const char* key, const char* name, DWORD type, const void* data, DWORD size) {
    ASSERT_TRUE(SetRawValue(key + 1, name, type, data, size));
  }
  static void StoreNumber(const char* key, const char* name, DWORD value) {
    Store(key, name, REG_DWORD, &value, sizeof value);
  }
  static void StoreText(const char* key, const char* name, const char* text, DWORD type = REG_SZ) {
    Store(key, name, type, text, strlen(text) + 1);
  }

  BoxAnswerer boxes_{"Kelmar"};
};

TEST_F(ZrRegs, TheKeyWinsThenTheFallbackKeyThenTheDefault) {
  StoreNumber(kKey, "Both", 7);
  StoreNumber(kFallbackKey, "Both", 8);
  StoreNumber(kFallbackKey, "FallbackOnly", 9);
  StoreText(kFallbackKey, "Text", "from fallback");
  StoreText(kKey, "Expand", "%PATH%;x", REG_EXPAND_SZ);

  EXPECT_EQ(GetRegInteger(kKey, "Both", 0), 7);
  EXPECT_EQ(GetRegInteger(kKey, "FallbackOnly", 0), 9);         // key without the value
  EXPECT_EQ(GetRegInteger(kMissingKey, "FallbackOnly", 0), 9);  // no such key
  EXPECT_EQ(GetRegInteger(kMissingKey, "Nowhere", -5), -5);
  EXPECT_EQ(GetRegString(kMissingKey, "Text", "d"), "from fallback");
  EXPECT_EQ(GetRegString(kKey, "Nowhere", "default"), "default");
  EXPECT_EQ(GetRegString(kKey, "Expand", ""), "%PATH%;x");
  EXPECT_FALSE(GetRegBoolean(kKey, "Nowhere", false));
  EXPECT_TRUE(GetRegBoolean(kKey, "Nowhere", true));
  EXPECT_THAT(boxes_.Boxes(), IsEmpty());
}

TEST_F(ZrRegs, AnyNumberButZeroIsTrue) {
  StoreNumber(kKey, "Two", 2);
  StoreNumber(kKey, "Zero", 0);
  EXPECT_TRUE(GetRegBoolean(kKey, "Two", false));
  EXPECT_FALSE(GetRegBoolean(kKey, "Zero", true));
}

TEST_F(ZrRegs, AValueOfAnotherTypeIsShownAndGivesTheDefault) {
  StoreText(kKey, "Flag", "yes");
  StoreNumber(kFallbackKey, "Flag", 1);  // never reached after the failure
  StoreNumber(kKey, "Number", 3);

  EXPECT_FALSE(GetRegBoolean(kKey, "Flag", false));
  EXPECT_EQ(GetRegInteger(kKey, "Flag", 4), 4);
  EXPECT_EQ(GetRegString(kKey, "Number", "text"), "text");

  EXPECT_THAT(boxes_.Boxes(),
              ElementsAre(Field(&AnsweredBox::text,
                                "ZrRegs.GetRegBoolean: BYPASS Err=Invalid data type for 'Flag'"),
                          Field(&AnsweredBox::text,
                                "ZrRegs.GetRegInteger: BYPASS Err=Invalid data type for 'Flag'"),
                          Field(&AnsweredBox::text,
                                "ZrRegs.GetRegString: BYPASS Err=Invalid data type for 'Number'")));
  EXPECT_TRUE(boxes_.Boxes().front().topmost);
}

TEST_F(ZrRegs, WritersCreateTheKeyAndATrailingBackslashChangesNothing) {
  const std::string with_backslash = std::string(kKey) + "\\";
  ASSERT_FALSE(RegKeyExists(kKey));

  PutRegBoolean(with_backslash, "Flag", true);
  PutRegInteger(kKey, "Number", -12);
  PutRegString(with_backslash, "Text", "a b");

  EXPECT_TRUE(RegKeyExists(kKey));
  EXPECT_TRUE(GetRegBoolean(kKey, "Flag", false));
  EXPECT_EQ(GetRegInteger(with_backslash, "Number", 0), -12);
  EXPECT_EQ(GetRegString(with_backslash, "Text", ""), "a b");
  EXPECT_FALSE(RegKeyExists(kFallbackKey));  // writers never write there

  TRegistry registry;  // and the stored forms are those that other programs read
  ASSERT_TRUE(registry.OpenKeyReadOnly(kKey));
  EXPECT_EQ(registry.ReadInteger("Flag"), 1);
  EXPECT_EQ(registry.ReadString("Text"), "a b");
  EXPECT_THAT(boxes_.Boxes(), IsEmpty());
}

TEST_F(ZrRegs, KeyTestTakesTheSubKeyWhenThereIsOne) {
  StoreNumber((std::string(kKey) + "\\Sub").c_str(), "x", 1);
  EXPECT_FALSE(RegKeyExists("\\Software\\Kelmar\\ZrLogger"));
  EXPECT_TRUE(RegKeyExists(kKey, ""));
  EXPECT_TRUE(RegKeyExists(kKey, "Sub"));
  EXPECT_TRUE(RegKeyExists(std::string(kKey) + "\\", "Sub"));
  EXPECT_FALSE(RegKeyExists(kKey, "Other"));
}

}  // namespace
