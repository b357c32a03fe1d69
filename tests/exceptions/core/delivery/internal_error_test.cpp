#include "exceptions/core/delivery/internal_error.h"

#include <gtest/gtest.h>

#include <string>

#include "exceptions/support/common/inside_ide.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/files.h"
#include "shared/box_answerer.h"

namespace {

constexpr char kAskCaption[] = "Probably internal bug";

class InternalErrorTest : public testing::Test {
 protected:
  void SetUp() override { DeleteFileA(InternalErrorFileName().c_str()); }
  void TearDown() override {
    InsideIde = false;
    InternalErrorCallStack = nullptr;
    DeleteFileA(InternalErrorFileName().c_str());
  }

  template <typename Failure>
  void ReportFailure(Failure failure) {
    try {
      failure();
    } catch (...) {
      ReportInternalError("Handling.Section 12", "EAccessViolation");
    }
  }
};

TEST_F(InternalErrorTest, NothingHappensForAUserWithoutADebugger) {
  BoxAnswerer answerer(kAskCaption, IDNO);
  ReportFailure([] { throw Exception("broken"); });
  EXPECT_FALSE(FileExists(InternalErrorFileName()));
  EXPECT_TRUE(answerer.Boxes().empty());
}

TEST_F(InternalErrorTest, ADeveloperGetsTheDiagnosisAndIsAsked) {
  InsideIde = true;
  InternalErrorCallStack = [] {
    return std::string("00 $00401000 - first\r\n01 $00402000 - second\r\n");
  };
  {
    BoxAnswerer answerer(kAskCaption, IDNO);
    ReportFailure([] { throw EConvertError("The step broke."); });
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_NE(answerer.Boxes()[0].text.find("Error: 'The step broke.'"), std::string::npos);
  }
  const std::string text = ReadFileBytes(InternalErrorFileName());
  EXPECT_TRUE(text.starts_with("Version   : 5.1.4\r\nDate      : ")) << text;
  EXPECT_NE(text.find("\r\nSection   : Handling.Section 12\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nLastExcept: EAccessViolation\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nException : EConvertError\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nMessage   : The step broke.\r\n"), std::string::npos);
  EXPECT_TRUE(
      text.ends_with("Call Stack: 00 $00401000 - first\r\n            01 $00402000 - second\r\n"))
      << text;
}

TEST_F(InternalErrorTest, AbortsAreNoInternalErrors) {
  InsideIde = true;
  BoxAnswerer answerer(kAskCaption, IDNO);
  ReportFailure([] { throw EAbort(); });
  EXPECT_FALSE(FileExists(InternalErrorFileName()));
  EXPECT_TRUE(answerer.Boxes().empty());
}

}  // namespace
