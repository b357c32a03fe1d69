#pragma once

#include <string>
#include <vector>

/// The resolver that a mail-exchanger lookup asks after the machine's own servers.
inline constexpr char kPublicResolver[] = "9.9.9.9";

/// The servers in their order, without empty and unset ("0.0.0.0") entries, then kPublicResolver.
std::vector<std::string> WithPublicResolver(const std::vector<std::string>& machine_servers);
