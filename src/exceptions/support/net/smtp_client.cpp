#include "exceptions/support/net/smtp_client.h"

#include <algorithm>
#include <string>

#include "exceptions/support/net/peer_text.h"
#include "exceptions/support/net/reply_code.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::uint16_t kServiceReady = 220;

/// A line as the transcript keeps it: a whole message only as far as a warning can show it.
std::string ShownLine(std::string_view line) {
  if (line.size() <= kShownPeerLines) return std::string(line);
  return std::string(line.substr(0, kShownPeerLines)) + std::string(kCutMark) + kCrLf;
}

}  // namespace

void TOstrelClientSMTP::Open() {
  TOstrelClientSocket::Open();
  if (!CheckReply({kServiceReady})) Fail(Transcript());
}

bool TOstrelClientSMTP::CheckReply(Codes codes) {
  const std::optional<int> code = ReplyCode(ReadOrFail());
  return code && std::ranges::find(codes, *code) != codes.end();
}

bool TOstrelClientSMTP::ExchangeLine(std::string_view line, Codes codes) {
  if (line.empty()) return false;
  return Exchange(line, codes, false);
}

bool TOstrelClientSMTP::ExchangeSecretLine(std::string_view line, Codes codes) {
  return Exchange(line, codes, true);
}

bool TOstrelClientSMTP::Exchange(std::string_view line, Codes codes, bool secret) {
  std::string text(line);
  if (!text.ends_with(kCrLf)) text += kCrLf;
  const bool sent = SendText(text) == static_cast<int>(text.size());
  if (sent) AddToTranscript(secret ? kHiddenLine : ShownLine(text));
  if (!sent || !CheckReply(codes)) Fail(Transcript());
  return true;
}
