#include "exceptions/support/net/http_reply.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kProtocol = "HTTP/";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

/// "HTTP/d.d NNN", then the end of the line or a blank and the reason.
bool IsStatusLine(std::string_view line) {
  if (!line.starts_with(kProtocol)) return false;
  line.remove_prefix(kProtocol.size());
  constexpr std::size_t kVersionAndCode = 7;  // "d.d NNN"
  if (line.size() < kVersionAndCode || !IsDigit(line[0]) || line[1] != '.' || !IsDigit(line[2]) ||
      line[3] != ' ' || !IsDigit(line[4]) || !IsDigit(line[5]) || !IsDigit(line[6])) {
    return false;
  }
  return line.size() == kVersionAndCode || line[kVersionAndCode] == ' ';
}

bool IsHeaderLine(std::string_view line) {
  const std::size_t colon = line.find(':');
  return colon != std::string_view::npos && colon > 0;
}

}  // namespace

bool IsServerReply(std::string_view raw_headers) {
  const std::size_t end = raw_headers.find(kLineEnd);
  if (end == std::string_view::npos || !IsStatusLine(raw_headers.substr(0, end))) return false;
  std::string_view rest = raw_headers.substr(end + kLineEnd.size());
  const std::size_t next = rest.find(kLineEnd);
  return IsHeaderLine(rest.substr(0, next));
}
