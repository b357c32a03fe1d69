#pragma once

// Upload addresses: [scheme "://"] [user [":" password] "@"] host [":" port] ["/" path].

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct UrlParts {
  std::string scheme;
  std::string user;
  std::string password;
  std::string host;
  std::uint16_t port = 0;  // 0 when the address names none
  std::string path;        // without the "/" after the host and without a final "/"
};

/// The parts of an address, blanks around it ignored. Nullopt when a port is given that is not a
/// number from 0 to 65535. The user information ends at the last "@" before the path, so that
/// any character may stand in a user name or password.
std::optional<UrlParts> SplitUrl(std::string_view url);
