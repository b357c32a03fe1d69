#include "logger/debug_text.h"

namespace {

constexpr std::size_t kLongestDebugText = 100;

}  // namespace

std::string DebugInputText(std::string_view typed) {
  typed = typed.substr(0, kLongestDebugText);
  while (typed.starts_with('\r') || typed.starts_with('\n')) typed.remove_prefix(1);
  return std::string(typed);
}
