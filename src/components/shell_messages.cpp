#include "components/shell_messages.h"

#include "components/message_table.h"

namespace {

constexpr MessageRow kMessages[] = {
    {kErrorAddingTrayIcon, "Error adding tray icon"},
    {kTrayIconError, "Tray icon error"},
    {kShutdownCaption, "&Shutdown"},
    {kRestoreCaption, "&Restore"},
    {kOneTrayIconOnly, "Cannot have more than one ZrTrayIcon per application"},
    {kImageListNotAssigned, "ImageList is not assigned"},
};

}  // namespace

std::string ShellMessageText(int code) {
  return MessageText(kMessages, code);
}
