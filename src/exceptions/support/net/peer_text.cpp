#include "exceptions/support/net/peer_text.h"

#include <cstdio>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

void AppendShown(std::string& shown, char c) {
  const auto byte = static_cast<unsigned char>(c);
  switch (c) {
    case '\r':
      shown += "\\r";
      return;
    case '\n':
      shown += "\\n";
      return;
    case '\t':
      shown += "\\t";
      return;
    case '\\':
      shown += "\\\\";
      return;
    default:
      break;
  }
  if (byte >= kFirstPrintable && byte != kDelete) {
    shown += c;
    return;
  }
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  shown += escape;
}

}  // namespace

std::string ShownPeerText(std::string_view bytes, std::size_t limit) {
  std::string shown;
  for (const char c : bytes) {
    AppendShown(shown, c);
    if (shown.size() > limit) {
      shown.resize(limit);
      return shown + std::string(kCutMark);
    }
  }
  return shown;
}

std::string ShownPeerLines(std::string_view bytes, std::size_t limit) {
  std::string shown;
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes.substr(at).starts_with(kLineEnd)) {
      shown += kLineEnd;
      at += kLineEnd.size();
    } else {
      AppendShown(shown, bytes[at++]);
    }
    if (shown.size() > limit) {
      shown.resize(limit);
      return shown + std::string(kCutMark) + std::string(kLineEnd);
    }
  }
  return shown;
}
