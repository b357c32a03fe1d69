// Drives the network clients for the system tests, one command a run:
//   smtp HOST PORT TIMEOUT STEP...    steps: silent, open, close, read, text:COUNT,
//                                     line:CODES:TEXT, secret:CODES:TEXT (CODES like 250,251)
//   mx ADDRESS TIMEOUT SERVER...      the mail exchangers in order, asking those servers
//   dns-servers                       the servers that a lookup would ask
//   http HOST PORT SECURE PATH USER PASSWORD ITEM...   ITEM: field:NAME=VALUE or file:PATH=NAME
//   ftp HOST PORT USER PASSWORD FOLDER ITEM...         ITEM: file:PATH=NAME
//                                     both also take the item timeout:MS
// Arguments may hold \r, \n and \\. Output lines are escaped the same way.

#include <winsock.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exceptions/support/net/mx_lookup.h"
#include "exceptions/support/net/smtp_client.h"
#include "exceptions/support/net/sockets_unit.h"
#include "exceptions/support/net/upload.h"
#include "fixtures/escaped_lines/escaped_lines.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/text.h"

namespace {

using Arguments = std::vector<std::string>;

void Say(const char* tag, std::string_view text = {}) {
  std::printf("%s %s\n", tag, Escape(text).c_str());
  std::fflush(stdout);
}

std::vector<std::uint16_t> ParseCodes(const std::string& text) {
  std::vector<std::uint16_t> codes;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    codes.push_back(static_cast<std::uint16_t>(StrToIntDef(text.substr(start, comma - start), 0)));
    start = comma + 1;
  }
  return codes;
}

/// A step of the form KIND:CODES:TEXT.
bool ExchangeStep(TOstrelClientSMTP& smtp, const std::string& step, bool secret) {
  const std::size_t first = step.find(':');
  const std::size_t second = step.find(':', first + 1);
  const std::vector<std::uint16_t> codes = ParseCodes(step.substr(first + 1, second - first - 1));
  const std::string text = Unescape(step.substr(second + 1));
  return secret ? smtp.ExchangeSecretLine(text, codes) : smtp.ExchangeLine(text, codes);
}

int Smtp(const Arguments& arguments) {
  TOstrelClientSMTP smtp(Unescape(arguments.at(0)), StrToIntDef(arguments.at(2), 0), true,
                         static_cast<std::uint16_t>(StrToIntDef(arguments.at(1), 0)));
  smtp.OnProgress = [](TOstrelClientSocket&, int next, int total) {
    Say("PROGRESS", Format("%d %d", next, total));
  };
  smtp.OnFailure = [](TOstrelClientSocket&, int code, const std::string&) {
    Say("FAILURE", Format("%d", code));
  };
  try {
    for (std::size_t i = 3; i < arguments.size(); ++i) {
      const std::string& step = arguments[i];
      if (step == "silent") {
        smtp.SilentErrors = true;
      } else if (step == "open") {
        smtp.Open();
        Say("OPEN", Format("%d", smtp.IsOpen()));
      } else if (step == "close") {
        smtp.Close();
        Say("CLOSED", Format("%d", !smtp.IsOpen()));
      } else if (step == "read") {
        Say("READ", smtp.ReadWithin());
      } else if (step.starts_with("text:")) {
        const int count = StrToIntDef(step.substr(5), 0);
        std::string text(count, 'x');
        for (int at = 0; at < count; ++at) text[at] = static_cast<char>('a' + at % 26);
        Say("SENT", Format("%d", smtp.SendText(text)));
      } else {
        Say("REPLY", ExchangeStep(smtp, step, step.starts_with("secret:")) ? "true" : "false");
      }
    }
  } catch (const EAbort&) {
    Say("ABORTED");
  } catch (const Exception& error) {
    Say("ERROR", error.Message());
  }
  Say("TRANSCRIPT", smtp.Transcript());
  Say("SOCKET", smtp.IsOpen() ? "open" : "closed");
  return 0;
}

int Mx(const Arguments& arguments) {
  try {
    const Arguments servers(arguments.begin() + 2, arguments.end());
    for (const std::string& host :
         LookupMailExchanger(arguments.at(0), StrToIntDef(arguments.at(1), 0), servers)) {
      Say("HOST", host);
    }
  } catch (const Exception& error) {
    Say("ERROR", error.Message());
  }
  return 0;
}

int DnsServers(const Arguments&) {
  for (const std::string& server : DnsServerList()) Say("SERVER", server);
  return 0;
}

std::uint16_t Port(const std::string& text) {
  return static_cast<std::uint16_t>(StrToIntDef(text, 0));
}

/// Adds the ITEM arguments from `first` on to the lists.
void AddItems(const Arguments& arguments, std::size_t first, std::vector<std::string>* names,
              std::vector<std::string>* values, std::vector<std::string>& paths,
              std::vector<std::string>& sent_names, std::uint32_t& timeout_ms) {
  constexpr std::string_view kTimeout = "timeout:";
  for (std::size_t i = first; i < arguments.size(); ++i) {
    const std::string& item = arguments[i];
    if (item.starts_with(kTimeout)) {
      timeout_ms = StrToIntDef(item.substr(kTimeout.size()), 0);
      continue;
    }
    const std::size_t colon = item.find(':');
    // A field's name may hold "=", a file's path may not.
    const std::size_t equals = item.starts_with("field:") ? item.rfind('=') : item.find('=', colon);
    const std::string left = Unescape(item.substr(colon + 1, equals - colon - 1));
    const std::string right = Unescape(item.substr(equals + 1));
    if (item.starts_with("field:") && names) {
      names->push_back(left);
      values->push_back(right);
    } else {
      paths.push_back(left);
      sent_names.push_back(right);
    }
  }
}

void SayProgress(UploadStage stage, std::int32_t total, std::int32_t done) {
  Say("PROGRESS", Format("%d %d %d", static_cast<int>(stage), total, done));
}

void SayResult(std::int32_t result, const std::string& error_text) {
  Say("RESULT", Format("%d", result));
  Say("TEXT", error_text);
}

int Http(const Arguments& arguments) {
  HttpUpload upload;
  upload.host = arguments.at(0);
  upload.port = Port(arguments.at(1));
  upload.secure = arguments.at(2) == "1";
  upload.path = arguments.at(3);
  upload.user = arguments.at(4);
  upload.password = arguments.at(5);
  AddItems(arguments, 6, &upload.field_names, &upload.field_values, upload.file_paths,
           upload.file_names, upload.timeout_ms);
  std::string error_text;
  const std::int32_t result = HttpUploadFiles(upload, SayProgress, error_text);
  SayResult(result, error_text);
  return 0;
}

int Ftp(const Arguments& arguments) {
  FtpUpload upload;
  upload.host = arguments.at(0);
  upload.port = Port(arguments.at(1));
  upload.user = arguments.at(2);
  upload.password = arguments.at(3);
  upload.folder = arguments.at(4);
  AddItems(arguments, 5, nullptr, nullptr, upload.file_paths, upload.file_names, upload.timeout_ms);
  std::string error_text;
  const std::int32_t result = FtpUploadFiles(upload, SayProgress, error_text);
  SayResult(result, error_text);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, std::function<int(const Arguments&)>> commands = {
      {"smtp", Smtp}, {"mx", Mx}, {"dns-servers", DnsServers}, {"http", Http}, {"ftp", Ftp},
  };
  if (argc < 2 || !commands.contains(argv[1])) {
    std::fprintf(stderr, "usage: net_client COMMAND ARGUMENT...\n");
    return 2;
  }
  SocketsUnitStart();
  const int result = commands.at(argv[1])(Arguments(argv + 2, argv + argc));
  SocketsUnitStop();
  return result;
}
