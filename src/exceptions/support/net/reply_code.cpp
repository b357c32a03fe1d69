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
