#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

/// The machine's DNS servers as its network settings name them, then kPublicResolver.
std::vector<std::string> DnsServerList();

/// The mail exchangers of the domain of `address`, lowest preference first, asked over UDP of
/// each server in turn, three times each with growing waits (about a third of `timeout_ms` for
/// the first). A server that fails with a socket error is left for the next. Throws
/// EOstrelSocketError when no server names one: Cannot resolve the "<domain>" MX record.
std::vector<std::string> LookupMailExchanger(std::string_view address, DWORD timeout_ms,
                                             const std::vector<std::string>& servers);

/// The same, asking the servers of DnsServerList.
std::vector<std::string> LookupMailExchanger(std::string_view address, DWORD timeout_ms);
