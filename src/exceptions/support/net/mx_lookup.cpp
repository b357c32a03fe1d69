#include "exceptions/support/net/mx_lookup.h"

#include <ntsecapi.h>

#include "exceptions/support/net/client_socket.h"
#include "exceptions/support/net/dns_message.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::uint16_t kDnsPort = 53;
constexpr int kTriesPerServer = 3;
constexpr DWORD kTimeoutMargin = 150;
constexpr DWORD kExtraWaitPerTry = 100;

/// A fresh, unpredictable ID for each query, so that a forged reply has to guess it.
std::uint16_t NewQueryId() {
  std::uint16_t id = 0;
  if (!RtlGenRandom(&id, sizeof id)) id = static_cast<std::uint16_t>(GetTickCount());
  return id;
}

/// One query and its reply; empty when no usable answer came in time.
std::string AskServer(const std::string& server, const std::string& domain, DWORD wait_ms) {
  const std::uint16_t id = NewQueryId();
  const std::string query = BuildMxQuery(domain, id);
  TOstrelClientSocket socket(server, wait_ms, false, kDnsPort);
  socket.Open();
  if (socket.SendText(query) != static_cast<int>(query.size())) return {};
  const std::string reply = socket.ReadWithin();
  return reply.empty() ? std::string() : ParseMxAnswer(reply, id);
}

}  // namespace

std::string LookupMailExchanger(std::string_view address, DWORD timeout_ms,
                                const std::vector<std::string>& servers) {
  const std::string domain = MailDomain(address);
  const DWORD base_wait = (timeout_ms + kTimeoutMargin) / kTriesPerServer;
  if (!BuildMxQuery(domain, 0).empty()) {
    for (const std::string& server : servers) {
      try {
        for (int attempt = 0; attempt < kTriesPerServer; ++attempt) {
          std::string host = AskServer(server, domain, base_wait + kExtraWaitPerTry * attempt);
          if (!host.empty()) return host;
        }
      } catch (const EOstrelSocketError&) {
        // This server cannot be reached; the next may be.
      }
    }
  }
  throw EOstrelSocketError(Format("Cannot resolve the \"%s\" MX record.", domain.c_str()));
}

std::string LookupMailExchanger(std::string_view address, DWORD timeout_ms) {
  return LookupMailExchanger(address, timeout_ms, DnsServerList());
}
