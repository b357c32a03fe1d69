#include <gmock/gmock.h>

#include "platform/runtime/files.h"
#include "shared/box_answerer.h"
#include "shared/fixture_process.h"

namespace {

const struct Case {
  const char* arguments;
  int exit_code;
  std::vector<std::string> boxes;
  const char* stop_steps;
} kCases[] = {
    // Cancel runs the shut-down, and Cancel inside it only goes on with the rest of it.
    {"", 0, {"first", "in shut-down"}, "stop 3\nstop 2\nstop 1\n"},
    // Hosted by a development environment, Cancel ends at once.
    {"designing", 123, {"$first"}, ""},
};

TEST(ErrorBox, CancelEndsTheProgramAndItsShutDownOnce) {
  for (const Case& expected : kCases) {
    SCOPED_TRACE(expected.arguments);
    const std::string log = "stop steps.txt";
    DeleteFileA(log.c_str());
    std::vector<AnsweredBox> boxes;
    {
      BoxAnswerer user("Kelmar", IDCANCEL);
      EXPECT_EQ(RunProgram(HostPath(ERROR_BOX_EXIT), "\"" + log + "\" " + expected.arguments),
                expected.exit_code);
      boxes = user.Boxes();
    }
    std::vector<std::string> texts;
    for (const AnsweredBox& box : boxes) {
      texts.push_back(box.text);
      EXPECT_TRUE(box.topmost);
    }
    EXPECT_EQ(texts, expected.boxes);
    EXPECT_EQ(FileExists(log) ? ReadFileBytes(log) : "", expected.stop_steps);
  }
}

}  // namespace
