#include "components/shell_messages.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<int, const char*>, 6> kMessages{{
    {kErrorAddingTrayIcon, "Error adding tray icon"},
    {kTrayIconError, "Tray icon error"},
    {kShutdownCaption, "&Shutdown"},
    {kRestoreCaption, "&Restore"},
    {kOneTrayIconOnly, "Cannot have more than one ZrTrayIcon per application"},
    {kImageListNotAssigned, "ImageList is not assigned"},
}};

}  // namespace

std::string ShellMessageText(int code) {
  std::string text;
  for (const auto& [row_code, row_text] : kMessages) {
    if (row_code == code) text = row_text;  // the last row with the code wins
  }
  return text;
}
