#pragma once

// The three ways a report mail leaves: the mail client's Simple MAPI, the mail program started on
// a "mailto:" address, and SMTP.

#include <windows.h>

#include <string>
#include <vector>

#include "exceptions/core/delivery/send_state.h"

enum class MailOutcome { Sent, Cancelled, Failed };

/// Through the registered mail client's MAPI library, or the system's. Addresses of any length;
/// files that do not exist are left out. Failures are warnings.
MailOutcome SendByMapi(const std::string& recipients, const std::string& subject,
                       const std::string& body, const std::vector<TravelFile>& files,
                       bool show_dialog);

/// Starts the registered mailto handler and waits for it at most `wait_ms` after it has come up;
/// a mail program that is still open then has the message. False when it could not be started.
bool SendByMailto(const std::string& recipients, const std::string& subject,
                  const std::string& body, DWORD wait_ms);

struct SmtpRoute {
  bool use_exchangers = false;  // each recipient's own mail exchanger, without a login
  std::string server;
  std::uint16_t port = 25;
  std::string login;
  std::string password;
};

/// One connection per recipient; true when one of them took the message. With mail exchangers,
/// a recipient's mail goes to the first of them, by preference, that can be reached. A failed
/// exchanger lookup ends the step as a failure.
bool SendBySmtp(SendState& state, const SmtpRoute& route, const std::string& sender,
                const std::string& subject, const std::string& body,
                const std::vector<TravelFile>& files);

/// The system's environment variables expanded, up to 2048 characters.
std::string ExpandEnvironment(const std::string& text);
