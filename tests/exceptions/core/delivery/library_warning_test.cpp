#include "exceptions/core/delivery/library_warning.h"

#include <gtest/gtest.h>

#include "shared/box_answerer.h"

namespace {

constexpr char kWarningCaption[] = "Error.";

TEST(LibraryWarning, IsKeptAndShownInABoxOnlyForASendingFailureBesideTheProgressDialog) {
  BoxAnswerer answerer(kWarningCaption);
  LogLibraryWarning(TOstrelLogErrorCode::oeWebFTPError, "no dialog open");
  EXPECT_EQ(LastWarning().message, "no dialog open");

  NoteSendDialogOpened();
  LogLibraryWarning(TOstrelLogErrorCode::oeShowError, "not a sending failure");
  LogLibraryWarning(TOstrelLogErrorCode::oeEmailMAPIError, "the mail client has its own");
  LogLibraryWarning(TOstrelLogErrorCode::oeEmailSMTPError, "[SMTP] refused");
  LogLibraryWarning(TOstrelLogErrorCode::oeWebHTTPSError, "HTTPS error code: 12045");
  NoteSendDialogClosed();
  LogLibraryWarning(TOstrelLogErrorCode::oeEmailSMTPError, "after the dialog");

  const LibraryWarning last = LastWarning();
  EXPECT_EQ(last.code, TOstrelLogErrorCode::oeEmailSMTPError);
  EXPECT_EQ(last.message, "after the dialog");
  const std::vector<AnsweredBox> boxes = answerer.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "[SMTP] refused");
  EXPECT_EQ(boxes[1].text, "HTTPS error code: 12045");

  ClearLastWarning();
  EXPECT_EQ(LastWarning().code, TOstrelLogErrorCode::oeNone);
  EXPECT_EQ(LastWarning().message, "");
}

}  // namespace
