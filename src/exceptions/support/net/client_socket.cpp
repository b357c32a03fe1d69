#include "exceptions/support/net/client_socket.h"

#include <algorithm>

#include "exceptions/support/net/peer_text.h"
#include "exceptions/support/net/reply_code.h"
#include "platform/runtime/system_error.h"
#include "platform/runtime/text.h"

namespace {

constexpr int kSendPiece = 1024;
constexpr int kReceiveRoom = 64 * 1024;  // the largest datagram, and a good share of a stream
// A receive waits at most for the time that is left of a read; the system is told again only
// when that has shrunk by more than this, so that most replies cost one call.
constexpr DWORD kReceiveTimeoutSlackMs = 100;

DWORD Since(DWORD start) {
  return GetTickCount() - start;
}

std::string SocketErrorText(int code) {
  return SysErrorMessage(static_cast<DWORD>(code));
}

}  // namespace

TOstrelClientSocket::TOstrelClientSocket(std::string host, DWORD timeout_ms, bool stream,
                                         std::uint16_t port)
    : TimeoutMs(timeout_ms),
      host_(std::move(host)),
      port_(port),
      type_(stream ? SOCK_STREAM : SOCK_DGRAM) {
  peer_.sin_family = AF_INET;
}

TOstrelClientSocket::~TOstrelClientSocket() {
  Discard();
}

void TOstrelClientSocket::Open() {
  if (IsOpen()) return;

  // Resolved first, so that a name that does not resolve leaves no socket behind. A dotted
  // address needs no resolver.
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_addr.s_addr = inet_addr(host_.c_str());
  if (peer.sin_addr.s_addr == INADDR_NONE) {
    const hostent* host = gethostbyname(host_.c_str());
    if (!host || host->h_addrtype != AF_INET || host->h_length != 4 || !host->h_addr_list[0]) {
      // The name may come from a peer: a mail exchanger's record.
      Fail(Format("Cannot resolve the host name \"%s\".", ShownPeerText(host_).c_str()));
    }
    std::copy_n(host->h_addr_list[0], 4, reinterpret_cast<char*>(&peer.sin_addr));
  }
  peer.sin_port = htons(port_);

  handle_ = socket(AF_INET, type_, 0);
  receive_limit_ = 0;
  sends_at_once_ = false;
  if (!IsOpen()) {
    Fail(Format("Invalid socket: \"%s\".", SocketErrorText(WSAGetLastError()).c_str()));
  }
  // A new socket blocks and notifies no window: only the send's limit is to be set.
  LimitSendTime();

  if (connect(handle_, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == SOCKET_ERROR) {
    const int code = WSAGetLastError();
    Discard();
    Fail(Format("Connection error: \"%s\"", SocketErrorText(code).c_str()));
  }
  peer_ = peer;
  const auto* address = reinterpret_cast<const unsigned char*>(&peer_.sin_addr);
  transcript_ = Format("Connected to %d.%d.%d.%d port %d\r\n", address[0], address[1], address[2],
                       address[3], port_);
}

void TOstrelClientSocket::Close() {
  if (IsOpen() && closesocket(handle_) == SOCKET_ERROR) {
    const int code = WSAGetLastError();
    handle_ = INVALID_SOCKET;
    Fail(Format("Cannot close the socket: \"%s\"", SocketErrorText(code).c_str()));
  }
  handle_ = INVALID_SOCKET;
  peer_.sin_addr.s_addr = 0;
  peer_.sin_port = 0;
  transcript_.clear();
  pending_.clear();
}

int TOstrelClientSocket::SendBuffer(const char* bytes, int count) {
  if (!IsOpen()) return 0;
  const int sent = send(handle_, bytes, count, 0);
  if (sent == SOCKET_ERROR) {
    const int code = WSAGetLastError();
    if (code != WSAEWOULDBLOCK) FailAndClose("send", code);
  }
  return sent;
}

int TOstrelClientSocket::SendText(std::string_view text) {
  const int total = static_cast<int>(text.size());
  // Nobody watches the pieces: the text goes in one write.
  const int piece = OnProgress ? kSendPiece : std::max(total, 1);
  if (piece < total) SendAtOnce();
  int done = 0;
  while (done < total) {
    const int piece_end = std::min(done + piece, total);
    while (done < piece_end) {
      const int sent = SendBuffer(text.data() + done, piece_end - done);
      if (sent <= 0) return done;
      done += sent;
    }
    if (OnProgress) OnProgress(*this, done + 1, total);
  }
  return done;
}

int TOstrelClientSocket::Receive(char* buffer, int size) {
  if (!IsOpen()) return 0;
  const int received = recv(handle_, buffer, size, 0);
  if (received == SOCKET_ERROR) {
    const int code = WSAGetLastError();
    if (code != WSAEWOULDBLOCK && code != WSAETIMEDOUT) FailAndClose("recv", code);
  }
  return received;
}

std::string TOstrelClientSocket::ReadWithin() {
  const DWORD start = GetTickCount();
  for (;;) {
    if (IsStream()) {
      const std::size_t end = ReplyEnd(pending_);
      if (end != std::string::npos) {
        std::string reply = pending_.substr(0, end);
        pending_.erase(0, end);
        AddReceived(reply);
        return reply;
      }
      if (pending_.size() > kMaxReply) FailReceived(kReplyTooLong);
    }
    const DWORD passed = Since(start);
    if (passed >= TimeoutMs) break;
    if (!IsOpen()) break;
    LimitReceiveTime(TimeoutMs - passed);
    receive_room_.resize(kReceiveRoom);
    const int received = Receive(receive_room_.data(), kReceiveRoom);
    if (received < 0) continue;
    if (!IsStream()) {
      std::string datagram = receive_room_.substr(0, received);
      AddReceived(datagram);
      return datagram;
    }
    if (received == 0) FailReceived(kPeerClosed);
    pending_.append(receive_room_.data(), received);
  }
  // What came of a reply that did not end in time belongs to the log of the failure.
  AddReceived(pending_);
  pending_.clear();
  return {};
}

std::string TOstrelClientSocket::ReadOrFail() {
  std::string reply = ReadWithin();
  if (reply.empty()) Fail("Socket timeout.");
  return reply;
}

void TOstrelClientSocket::Fail(std::string message) {
  if (message.find(transcript_) == std::string::npos) {
    message += "\r\nSocket log:\r\n" + transcript_;
  }
  if (OnFailure) OnFailure(*this, -1, message);
  if (SilentErrors) throw EAbort();
  throw EOstrelSocketError(message);
}

void TOstrelClientSocket::FailAndClose(const char* call, int code) {
  // The transcript stays: it tells what the conversation had come to.
  Discard();
  Fail(Format("Error into \"%s\": \"%s\"", call, SocketErrorText(code).c_str()));
}

void TOstrelClientSocket::FailReceived(const char* message) {
  AddReceived(pending_);
  pending_.clear();
  Discard();
  Fail(message);
}

void TOstrelClientSocket::Discard() noexcept {
  if (IsOpen()) closesocket(handle_);
  handle_ = INVALID_SOCKET;
}

void TOstrelClientSocket::LimitSendTime() {
  // A peer that stops reading must not hold a send for ever.
  const DWORD limit = std::max<DWORD>(TimeoutMs, 1);
  setsockopt(handle_, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&limit), sizeof limit);
}

void TOstrelClientSocket::SendAtOnce() {
  // Each piece of a text goes out as it is written: without this, each would wait for the peer's
  // acknowledgement of the one before, which a peer may delay. A text in one write, followed by
  // the wait for its reply, never waits so, and spares the call.
  if (!IsStream() || !IsOpen() || sends_at_once_) return;
  sends_at_once_ = true;
  const BOOL no_delay = TRUE;
  setsockopt(handle_, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&no_delay),
             sizeof no_delay);
}

void TOstrelClientSocket::LimitReceiveTime(DWORD wait_ms) {
  wait_ms = std::max<DWORD>(wait_ms, 1);
  if (wait_ms <= receive_limit_ && wait_ms + kReceiveTimeoutSlackMs > receive_limit_) return;
  setsockopt(handle_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait_ms),
             sizeof wait_ms);
  receive_limit_ = wait_ms;
}

void TOstrelClientSocket::AddReceived(std::string_view bytes) {
  transcript_ += ShownPeerLines(bytes);
}
