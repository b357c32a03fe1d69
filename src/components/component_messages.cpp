#include "components/component_messages.h"

#include "components/message_table.h"

namespace {

// The texts stay as users know them, spelling included.
constexpr MessageRow kMessages[] = {
    {kErrorOpeningFile, "Error opening file"},
    {kNoVersionInfo, "File does not contain version info"},
    {kCannotReadVersionInfo, "Unable to read version info"},
    {kVersionKeyNotFound, "The specified key cannnot be found in version info"},
};

}  // namespace

std::string ComponentMessageText(int code) {
  return MessageText(kMessages, code);
}
