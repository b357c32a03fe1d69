#include "shared/send_mail.h"

#include <gmock/gmock.h>

#include "platform/runtime/files.h"
#include "shared/box_answerer.h"
#include "shared/fixture_process.h"
#include "shared/raw_registry.h"

namespace {

using testing::IsEmpty;
using testing::MatchesRegex;
using testing::StartsWith;

constexpr char kMailCommandKey[] = "mailto\\shell\\open\\command";
constexpr char kCaught[] = "caught mail.txt";

/// Makes `command` the mail program for as long as the object lives.
class MailProgram {
 public:
  explicit MailProgram(const std::string& command)
      : previous_(RawText(kMailCommandKey, nullptr, HKEY_CLASSES_ROOT)) {
    Set(command);
  }
  ~MailProgram() { Set(previous_); }

 private:
  static void Set(const std::string& command) {
    SetRawValue(kMailCommandKey, nullptr, REG_SZ, command.c_str(), command.size() + 1,
                HKEY_CLASSES_ROOT);
  }

  std::string previous_;
};

std::string FullPath(const char* name) {
  char path[MAX_PATH];
  GetFullPathNameA(name, MAX_PATH, path, nullptr);
  return path;
}

bool WaitForFile(const std::string& path) {
  for (int tries = 0; tries < 3000; ++tries) {  // 30 s
    if (FileExists(path) && !ReadFileBytes(path).empty()) return true;
    Sleep(10);
  }
  return false;
}

TEST(SendMail, TheVersionComesFromTheProgramsOwnResource) {
  const ProductVersion program = GetVersionInfo();
  EXPECT_EQ(program.product, "Zr Fixture");
  EXPECT_EQ(program.version, "3.0.7");
}

TEST(SendMail, TheMailProgramGetsAnAddressWhoseFieldsStayApart) {
  const std::string caught = FullPath(kCaught);
  DeleteFileA(caught.c_str());
  const MailProgram mail("\"" + HostPath(MAIL_CATCHER) + "\" \"" + caught + "\" \"%1\"");
  BoxAnswerer boxes("shared_test");

  EXPECT_TRUE(
      SendMail("First line\r\nA&B cost 100%#2" + std::string(200, 'x'), "support@example.com"));

  ASSERT_TRUE(WaitForFile(caught));
  const std::string url = ReadFileBytes(caught);
  EXPECT_THAT(url, MatchesRegex("mailto:support@example\\.com\\?Subject=Zr Fixture 3\\.0\\.7 "
                                "\\d\\d:\\d\\d \\w\\w\\w \\w\\w\\w \\d\\d, \\d\\d\\d\\d &body=.*"));
  const std::string body = url.substr(url.find("&body=") + 6);
  const std::string sent = "First line%0D%0AA%26B cost 100%25%232";
  EXPECT_EQ(body, sent + std::string(200, 'x'));
  EXPECT_THAT(boxes.Boxes(), IsEmpty());
}

TEST(SendMail, AMailProgramThatCannotStartIsReported) {
  const MailProgram mail("\"C:\\no such folder\\mail.exe\" \"%1\"");
  BoxAnswerer boxes("shared_test");
  EXPECT_FALSE(SendMail("", "support@example.com"));
  ASSERT_EQ(boxes.Boxes().size(), 1U);
  EXPECT_THAT(boxes.Boxes()[0].text, StartsWith("Unable to start Internet mail client. Error=RC="));
}

}  // namespace
