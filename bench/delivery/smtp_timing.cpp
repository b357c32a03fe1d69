// Times one report sent by SMTP to two recipients, as a new user's options send it, beside a
// bare client that sends the same commands and the same message over the same loopback: each
// command and the message in one write, each reply read as soon as its last line is in.
// The two take turns at going first, so that neither always meets a server and a system that
// the other has just warmed.
//   smtp_timing PORT RUNS   prints "OURS_MS BARE_MS", the least of the runs of each

#include <winsock.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "exceptions/core/delivery/mail_message.h"
#include "exceptions/core/delivery/send_report.h"
#include "exceptions/core/delivery/smtp_dialogue.h"
#include "exceptions/support/net/reply_code.h"
#include "exceptions/support/net/sockets_unit.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kServer[] = "127.0.0.1";
constexpr char kSender[] = "app@example.com";
const std::vector<std::string> kRecipients = {"dev@example.com", "ops@example.com"};
constexpr std::size_t kReportLines = 400;  // about 30 KB, a report with a few call stacks
constexpr char kReportEnd[] = "\r\n\r\n\r\n";

std::string HostName() {
  char name[256] = {};
  return gethostname(name, sizeof name - 1) == 0 ? name : "localhost";
}

std::string Report() {
  std::string report;
  for (std::size_t i = 0; i < kReportLines; ++i) {
    report += Format("|%08X|capture.exe |unit_%03d.cpp |TForm%03d |Procedure%03d |%4d|\r\n",
                     0x401000 + static_cast<unsigned>(i) * 16, static_cast<int>(i % 97),
                     static_cast<int>(i % 13), static_cast<int>(i), static_cast<int>(i * 7));
  }
  return report;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return (to.QuadPart - from.QuadPart) * 1000.0 / frequency.QuadPart;
}

template <typename Work>
double Time(Work work) {
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  work();
  QueryPerformanceCounter(&end);
  return Milliseconds(start, end);
}

bool SendOurs(std::uint16_t port, const std::string& report) {
  SendJob job;
  job.settings.MailMode = MailMethod::SmtpServer;
  job.settings.SmtpServer = kServer;
  job.settings.SmtpServerPort = port;
  job.settings.SmtpSender = kSender;
  job.settings.MailRecipients = kRecipients[0] + ";" + kRecipients[1];
  job.report_text = job.text_to_send = report;
  job.log_file_name = "C:\\logs\\capture.olf";
  return SendReport(job);
}

class BareClient {
 public:
  explicit BareClient(std::uint16_t port) : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = inet_addr(kServer);
    connected_ = connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~BareClient() { closesocket(socket_); }

  /// Sends the bytes in one write (none for an empty text) and reads the reply to them.
  bool Exchange(const std::string& bytes) {
    if (!connected_) return false;
    if (!bytes.empty() && send(socket_, bytes.data(), static_cast<int>(bytes.size()), 0) !=
                              static_cast<int>(bytes.size())) {
      return false;
    }
    std::string reply;
    char buffer[4096];
    while (ReplyEnd(reply) == std::string::npos) {
      const int received = recv(socket_, buffer, sizeof buffer, 0);
      if (received <= 0) return false;
      reply.append(buffer, received);
    }
    return true;
  }

 private:
  SOCKET socket_;
  bool connected_ = false;
};

bool SendBare(std::uint16_t port, const std::string& report) {
  const std::vector<MailAttachment> attachments = {{"capture.olf", report + kReportEnd}};
  for (const std::string& recipient : kRecipients) {
    BareClient client(port);
    if (!client.Exchange({})) return false;
    for (const SmtpCommand& command : SmtpCommands(HostName(), kSender, recipient, {})) {
      if (!client.Exchange(command.line + kCrLf)) return false;
    }
    const MailHeaders headers{"Fri, 1 Jan 2027 00:00:00 +0000", kSender, recipient, "",
                              std::to_string(GetTickCount()) + "@reports.example.com"};
    if (!client.Exchange(ComposeMailMessage(headers, "", attachments) + "." + kCrLf)) {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const auto port = static_cast<std::uint16_t>(StrToIntDef(argv[1], 0));
  const int runs = StrToIntDef(argv[2], 1);
  SocketsUnitStart();
  const std::string report = Report();
  double ours = 1e9, bare = 1e9;
  bool sent = true;
  for (int run = 0; run < runs; ++run) {
    const auto time_ours = [&] {
      ours = std::min(ours, Time([&] { sent = sent && SendOurs(port, report); }));
    };
    const auto time_bare = [&] {
      bare = std::min(bare, Time([&] { sent = sent && SendBare(port, report); }));
    };
    if (run % 2 == 0) {
      time_ours();
      time_bare();
    } else {
      time_bare();
      time_ours();
    }
  }
  SocketsUnitStop();
  if (!sent) return 1;
  std::printf("%.3f %.3f\n", ours, bare);
  return 0;
}
