#include "exceptions/support/net/client_socket.h"

#include <algorithm>

#include "platform/runtime/system_error.h"
#include "platform/runtime/text.h"

namespace {

constexpr int kSendPiece = 1024;
constexpr DWORD kQuietPeriodMs = 1000;
constexpr DWORD kPollMs = 1;
constexpr std::size_t kMaxReply = 1 << 20;  // a reply to a command, not a download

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

  // Resolved first, so that a name that does not resolve leaves no socket behind.
  const hostent* host = gethostbyname(host_.c_str());
  if (!host || host->h_addrtype != AF_INET || host->h_length != 4 || !host->h_addr_list[0]) {
    Fail(Format("Cannot resolve the host name \"%s\".", host_.c_str()));
  }
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  std::copy_n(host->h_addr_list[0], 4, reinterpret_cast<char*>(&peer.sin_addr));
  peer.sin_port = htons(port_);

  handle_ = socket(AF_INET, type_, 0);
  if (!IsOpen()) {
    Fail(Format("Invalid socket: \"%s\".", SocketErrorText(WSAGetLastError()).c_str()));
  }
  WSAAsyncSelect(handle_, nullptr, 0, 0);
  u_long blocking = 0;
  ioctlsocket(handle_, FIONBIO, &blocking);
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
  int done = 0;
  while (done < total) {
    const int piece_end = std::min(done + kSendPiece, total);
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
  if (size == kReadyCount) {
    u_long ready = 0;
    if (ioctlsocket(handle_, FIONREAD, &ready) == SOCKET_ERROR) {
      FailAndClose("ioctlsocket", WSAGetLastError());
    }
    return static_cast<int>(std::min<u_long>(ready, kMaxReply));
  }
  const int received = recv(handle_, buffer, size, 0);
  if (received == SOCKET_ERROR) {
    const int code = WSAGetLastError();
    if (code != WSAEWOULDBLOCK) FailAndClose("recv", code);
  }
  return received;
}

std::string TOstrelClientSocket::ReadAvailable() {
  int ready = Receive(nullptr, kReadyCount);
  if (ready <= 0) return {};

  std::string reply;
  const DWORD first = GetTickCount();
  const DWORD longest = TimeoutMs + kQuietPeriodMs;
  for (;;) {
    std::string piece(ready, '\0');
    const int received = Receive(piece.data(), ready);
    if (received <= 0) break;  // the peer has closed its side
    piece.resize(received);
    reply += piece;
    transcript_ += piece;
    if (reply.size() >= kMaxReply) break;

    const DWORD last = GetTickCount();
    while ((ready = Receive(nullptr, kReadyCount)) == 0 && Since(last) < kQuietPeriodMs &&
           Since(first) < longest) {
      Sleep(kPollMs);
    }
    if (ready == 0 || Since(first) >= longest) break;
  }
  return reply;
}

std::string TOstrelClientSocket::ReadWithin() {
  const DWORD start = GetTickCount();
  for (;;) {
    std::string reply = ReadAvailable();
    if (!reply.empty() || Since(start) >= TimeoutMs) return reply;
    Sleep(kPollMs);
  }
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

void TOstrelClientSocket::Discard() noexcept {
  if (IsOpen()) closesocket(handle_);
  handle_ = INVALID_SOCKET;
}

void TOstrelClientSocket::LimitSendTime() {
  // A peer that stops reading must not hold a send for ever.
  const DWORD limit = std::max<DWORD>(TimeoutMs, 1);
  setsockopt(handle_, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&limit), sizeof limit);
}
