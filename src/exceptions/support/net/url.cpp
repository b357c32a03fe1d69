#include "exceptions/support/net/url.h"

#include <algorithm>
#include <charconv>

#include "platform/runtime/text.h"

namespace {

constexpr std::string_view kSchemeEnd = "://";

bool IsSchemeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '-' || c == '.';
}

/// Removes and returns the text before "://" when it is a scheme name.
std::string TakeScheme(std::string_view& rest) {
  const std::size_t end = rest.find(kSchemeEnd);
  if (end == std::string_view::npos || end == 0) return {};
  const std::string_view scheme = rest.substr(0, end);
  if (!std::ranges::all_of(scheme, IsSchemeCharacter)) return {};
  rest.remove_prefix(end + kSchemeEnd.size());
  return std::string(scheme);
}

std::optional<std::uint16_t> ParsePort(std::string_view text) {
  if (text.empty()) return 0;
  std::uint16_t port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return port;
}

}  // namespace

std::optional<UrlParts> SplitUrl(std::string_view url) {
  const std::string trimmed = Trim(url);
  std::string_view rest = trimmed;
  UrlParts parts;
  parts.scheme = TakeScheme(rest);

  const std::size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  if (slash != std::string_view::npos) {
    std::string_view path = rest.substr(slash + 1);
    if (path.ends_with('/')) path.remove_suffix(1);
    parts.path = path;
  }

  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    const std::string_view user_information = authority.substr(0, at);
    const std::size_t colon = user_information.find(':');
    parts.user = user_information.substr(0, colon);
    if (colon != std::string_view::npos) parts.password = user_information.substr(colon + 1);
    authority.remove_prefix(at + 1);
  }

  const std::size_t colon = authority.rfind(':');
  parts.host = authority.substr(0, colon);
  if (colon != std::string_view::npos) {
    const std::optional<std::uint16_t> port = ParsePort(authority.substr(colon + 1));
    if (!port) return std::nullopt;
    parts.port = *port;
  }
  return parts;
}
