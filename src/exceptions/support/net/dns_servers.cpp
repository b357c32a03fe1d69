#include "exceptions/support/net/dns_servers.h"

#include "platform/runtime/text.h"

std::vector<std::string> WithPublicResolver(const std::vector<std::string>& machine_servers) {
  std::vector<std::string> servers;
  for (const std::string& server : machine_servers) {
    const std::string address = Trim(server);
    if (!address.empty() && address != "0.0.0.0") servers.push_back(address);
  }
  servers.emplace_back(kPublicResolver);
  return servers;
}
