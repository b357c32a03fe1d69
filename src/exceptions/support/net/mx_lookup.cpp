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

DWORD Since(DWORD start) {
  return GetTickCount() - start;
}

/// One query and its reply; empty when no usable answer came in time. Datagrams that answer
/// other queries (late replies to earlier tries, or forgeries) are passed over, one at a time.
std::vector<std::string> AskServer(const std::string& server, const std::string& domain,
                                   DWORD wait_ms) {
  const std::uint16_t id = NewQueryId();
  const std::string query = BuildMxQuery(domain, id);
  TOstrelClientSocket socket(server, wait_ms, false, kDnsPort);
  socket.Open();
  if (socket.SendText(query) != static_cast<int>(query.size())) return {};
  const DWORD start = GetTickCount();
  for (DWORD passed = 0; passed < wait_ms; passed = Since(start)) {
    socket.TimeoutMs = wait_ms - passed;
    const std::string reply = socket.ReadWithin();
    if (reply.empty()) break;
    if (AnswersQuery(reply, id)) return ParseMxAnswer(reply, id);
  }
  return {};
}

}  // namespace

std::vector<std::string> LookupMailExchanger(std::string_view address, DWORD timeout_ms,
                                             const std::vector<std::string>& servers) {
  const std::string domain = MailDomain(address);
  const DWORD base_wait = (timeout_ms + kTimeoutMargin) / kTriesPerServer;
  if (!BuildMxQuery(domain, 0).empty()) {
    for (const std::string& server : servers) {
      try {
        for (int attempt = 0; attempt < kTriesPerServer; ++attempt) {
          std::vector<std::string> hosts =
              AskServer(server, domain, base_wait + kExtraWaitPerTry * attempt);
          if (!hosts.empty()) return hosts;
        }
      } catch (const EOstrelSocketError&) {
        // This server cannot be reached; the next may be.
      }
    }
  }
  throw EOstrelSocketError(Format("Cannot resolve the \"%s\" MX record.", domain.c_str()));
}

std::vector<std::string> LookupMailExchanger(std::string_view address, DWORD timeout_ms) {
  return LookupMailExchanger(address, timeout_ms, DnsServerList());
}
