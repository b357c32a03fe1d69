#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "exceptions/support/net/client_socket.h"

/// The client side of an SMTP conversation: each line sent must draw one of the reply codes
/// expected for it. A refusal is an error whose message is the conversation so far.
class TOstrelClientSMTP : public TOstrelClientSocket {
 public:
  using Codes = std::span<const std::uint16_t>;
  using CodeList = std::initializer_list<std::uint16_t>;

  /// What the transcript shows in place of a secret line.
  static constexpr std::string_view kHiddenLine = "********\r\n";

  using TOstrelClientSocket::TOstrelClientSocket;

  /// Connects and expects the greeting 220.
  void Open() override;

  /// Reads a reply (no reply is "Socket timeout."); whether its code is one of `codes`.
  bool CheckReply(Codes codes);
  bool CheckReply(CodeList codes) { return CheckReply(Codes(codes.begin(), codes.size())); }

  /// Sends a line, ended by CR LF unless it ends so already, and checks the reply. An empty line
  /// is not sent: the result is false.
  bool ExchangeLine(std::string_view line, Codes codes);
  bool ExchangeLine(std::string_view line, CodeList codes) {
    return ExchangeLine(line, Codes(codes.begin(), codes.size()));
  }

  /// Like ExchangeLine for a login or password: the transcript, which error messages show,
  /// holds kHiddenLine in its place, and an empty line is sent as CR LF alone.
  bool ExchangeSecretLine(std::string_view line, Codes codes);
  bool ExchangeSecretLine(std::string_view line, CodeList codes) {
    return ExchangeSecretLine(line, Codes(codes.begin(), codes.size()));
  }

 private:
  bool Exchange(std::string_view line, Codes codes, bool secret);
};
