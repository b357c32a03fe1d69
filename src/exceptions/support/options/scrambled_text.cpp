#include "exceptions/support/options/scrambled_text.h"

#include <cstdint>

#include "platform/runtime/text.h"

namespace {

constexpr char kKey = 0x4D;

std::string Scrambled(std::string bytes) {
  for (char& c : bytes) c ^= kKey;
  return bytes;
}

}  // namespace

void AppendScrambledText(std::string& stream, std::string_view text) {
  if (text.size() > 1 && text.find(kCrLf) == text.size() - 2) text.remove_suffix(2);
  const auto count = static_cast<std::int32_t>(text.size());
  stream.append(reinterpret_cast<const char*>(&count), sizeof count);
  stream += Scrambled(std::string(text));
}

std::string UnscrambleText(std::string bytes) {
  return Scrambled(std::move(bytes));
}
