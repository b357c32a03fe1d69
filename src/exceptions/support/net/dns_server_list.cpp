#include <windows.h>

#include <iptypes.h>

#include <vector>

#include "exceptions/support/net/dns_servers.h"
#include "exceptions/support/net/mx_lookup.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/module.h"

namespace {

using GetNetworkParamsFunction = DWORD WINAPI(PFIXED_INFO, PULONG);

/// The DNS servers of the network settings; none when IP Helper is missing or says nothing.
std::vector<std::string> MachineDnsServers() {
  const UniqueLibrary helper(LoadLibraryA("iphlpapi.dll"));
  auto* get_network_params = FindExport<GetNetworkParamsFunction>(helper.get(), "GetNetworkParams");
  if (!get_network_params) return {};

  ULONG size = 0;
  if (get_network_params(nullptr, &size) != ERROR_BUFFER_OVERFLOW || size < sizeof(FIXED_INFO)) {
    return {};
  }
  std::vector<char> buffer(size);
  auto* info = reinterpret_cast<PFIXED_INFO>(buffer.data());
  if (get_network_params(info, &size) != ERROR_SUCCESS) return {};

  std::vector<std::string> servers;
  for (const IP_ADDR_STRING* entry = &info->DnsServerList; entry; entry = entry->Next) {
    servers.emplace_back(entry->IpAddress.String);
  }
  return servers;
}

}  // namespace

std::vector<std::string> DnsServerList() {
  return WithPublicResolver(MachineDnsServers());
}
