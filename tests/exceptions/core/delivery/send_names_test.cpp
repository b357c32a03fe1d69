#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "exceptions/core/delivery/attachment_names.h"
#include "exceptions/core/delivery/failure_copies.h"
#include "exceptions/core/delivery/upload_address.h"

namespace {

using Names = std::vector<std::string>;

TEST(AttachmentName, StampsTheTimeBeforeTheExtension) {
  const TDateTime time = EncodeDateTime({2024, 3, 5, 9, 4, 3});
  EXPECT_EQ(AttachmentName("C:\\tmp\\Screenshot.png", std::nullopt), "Screenshot.png");
  EXPECT_EQ(AttachmentName("C:\\tmp\\Screenshot.png", time), "Screenshot_20240305090403.png");
  EXPECT_EQ(AttachmentName("C:\\a.b\\README", time), "README_20240305090403");
}

TEST(CollectAttachments, TakesTheConfiguredFilesThenTheFurtherOnes) {
  EXPECT_EQ(CollectAttachments(" a.txt ;; C:\\b c.log;", {"", "C:\\t\\report.olf", ""}),
            (Names{"a.txt", "C:\\b c.log", "C:\\t\\report.olf"}));
  EXPECT_EQ(SplitList(" x, y;z ,", ",;"), (Names{"x", "y", "z"}));
}

TEST(FailureCopies, OnlyOurArchivesArePrunedOldestFirst) {
  Names names = {"backup.tgz", "CompressFiles.tgz", "Other.TGZ", "compressfiles_x.TGZ",
                 "CompressFiles.txt"};
  for (int i = 10; i < 22; ++i)
    names.push_back("CompressFiles_202401010000" + std::to_string(i) + ".tgz");
  EXPECT_FALSE(IsFailureCopyName("backup.tgz"));
  EXPECT_FALSE(IsFailureCopyName("CompressFiles.tgz.part"));
  // 14 of ours: the 4 whose names sort first go, whatever the order they came in.
  EXPECT_EQ(FailureCopiesToDelete(names),
            (Names{"CompressFiles.tgz", "CompressFiles_20240101000010.tgz",
                   "CompressFiles_20240101000011.tgz", "CompressFiles_20240101000012.tgz"}));
  EXPECT_EQ(FailureCopiesToDelete({"CompressFiles.tgz", "x.tgz"}), Names{});
}

TEST(FailureCopies, ATakenNameGivesWayToAFreeOneThatSortsAfterIt) {
  const std::set<std::string> taken = {"C:\\out\\CompressFiles_1.tgz",
                                       "C:\\out\\CompressFiles_1_2.tgz"};
  const auto is_taken = [&](const std::string& name) { return taken.contains(name); };
  EXPECT_EQ(FreeCopyName("C:\\out\\CompressFiles_0.tgz", is_taken), "C:\\out\\CompressFiles_0.tgz");
  EXPECT_EQ(FreeCopyName("C:\\out\\CompressFiles_1.tgz", is_taken),
            "C:\\out\\CompressFiles_1_3.tgz");
  EXPECT_LT(std::string("CompressFiles_1.tgz"), std::string("CompressFiles_1_3.tgz"));
}

TEST(AddressWithoutLogin, LeavesNoPartOfTheLogin) {
  const struct {
    const char* url;
    const char* shown;
  } cases[] = {
      {"ftp://reporter:pa ss@127.0.0.1:21/in", "ftp://127.0.0.1:21/in"},
      {"user:p@ss:w@rd@host/in", "host/in"},
      {"https://a:b@c@host:99999/x@y", "https://y"},  // an "@" in the path takes the host too
      {"http://host/in", "http://host/in"},
      {"host", "host"},
      {"@", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AddressWithoutLogin(c.url), c.shown) << c.url;
}

}  // namespace
