#include "exceptions/support/net/reply_code.h"

namespace {

constexpr int kMaxDigits = 5;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int> ReplyCode(std::string_view reply) {
  int code = 0;
  int digits = 0;
  for (; digits < static_cast<int>(reply.size()) && IsDigit(reply[digits]); ++digits) {
    if (digits == kMaxDigits) return std::nullopt;
    code = code * 10 + (reply[digits] - '0');
  }
  if (digits == 0) return std::nullopt;
  return code;
}

std::size_t ReplyEnd(std::string_view received) {
  constexpr std::size_t kCodeLength = 3;
  for (std::size_t start = 0;;) {
    const std::size_t end = received.find('\n', start);
    if (end == std::string_view::npos) return std::string_view::npos;
    const std::string_view line = received.substr(start, end - start);
    const bool goes_on = line.size() > kCodeLength && IsDigit(line[0]) && IsDigit(line[1]) &&
                         IsDigit(line[2]) && line[kCodeLength] == '-';
    if (!goes_on) return end + 1;
    start = end + 1;
  }
}
