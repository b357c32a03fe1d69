#pragma once

// The lines of one SMTP conversation for one recipient, with the replies each must draw.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class SmtpPhase { Greeting, Envelope };

struct SmtpCommand {
  SmtpPhase phase;
  std::string line;  // without CR LF
  std::vector<std::uint16_t> codes;
  bool secret = false;  // a login or password: never shown
};

struct SmtpAccount {
  std::string login;
  std::string password;
  /// With either set the conversation logs in by AUTH LOGIN.
  bool LogsIn() const { return !login.empty() || !password.empty(); }
};

/// From the greeting to "DATA". Line breaks in the host name, sender or recipient become blanks,
/// so that none of them can add a command.
std::vector<SmtpCommand> SmtpCommands(std::string_view local_host, std::string_view sender,
                                      std::string_view recipient, const SmtpAccount& account);
