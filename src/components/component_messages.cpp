#include "components/component_messages.h"

#include <array>
#include <utility>

namespace {

// The texts stay as users know them, spelling included.
constexpr std::array<std::pair<int, const char*>, 4> kMessages{{
    {kErrorOpeningFile, "Error opening file"},
    {kNoVersionInfo, "File does not contain version info"},
    {kCannotReadVersionInfo, "Unable to read version info"},
    {kVersionKeyNotFound, "The specified key cannnot be found in version info"},
}};

}  // namespace

std::string ComponentMessageText(int code) {
  std::string text;
  for (const auto& [row_code, row_text] : kMessages) {
    if (row_code == code) text = row_text;  // the last row with the code wins
  }
  return text;
}
