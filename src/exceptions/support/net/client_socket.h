#pragma once

#include <winsock.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/exception.h"
#include "platform/runtime/object.h"

/// A failure of a socket. Its message ends with the conversation so far.
class EOstrelSocketError : public Exception {
 public:
  using Exception::Exception;
};

/// A client socket over WinSock 1.1 (TCP or UDP) that keeps a transcript of its conversation.
/// Over TCP it reads replies of the kind that mail servers give, line by line up to the last
/// line of a reply, and keeps what follows for the next read; over UDP it reads one datagram at
/// a time. No call waits for ever: a reply must be whole within the time-out, sending gives up
/// after it, and a peer that closes its side ends a read at once.
///
/// Errors go to OnFailure, then end the operation: with EOstrelSocketError, or with EAbort when
/// SilentErrors is set. After a failed send or receive the socket is closed.
class TOstrelClientSocket : public TObject {
 public:
  using FailureEvent =
      std::function<void(TOstrelClientSocket& sender, int code, const std::string& message)>;
  using ProgressEvent =
      std::function<void(TOstrelClientSocket& sender, int next_position, int total_length)>;

  /// `host` is a name or a dotted address. Nothing is opened yet.
  TOstrelClientSocket(std::string host, DWORD timeout_ms, bool stream, std::uint16_t port);
  ~TOstrelClientSocket() override;

  /// Resolves the host and connects (a datagram socket too, so that plain send and receive
  /// reach the peer); does nothing when open. The transcript starts with "Connected to ...".
  virtual void Open();
  /// Closes the socket and empties the transcript.
  virtual void Close();

  /// One send; 0 when not open. Returns what the system returned.
  int SendBuffer(const char* bytes, int count);
  /// Sends the text in pieces of 1024 bytes, telling OnProgress after each, or in one write when
  /// OnProgress is not set; returns the bytes sent.
  int SendText(std::string_view text);
  /// One receive; returns what the system returned.
  int Receive(char* buffer, int size);

  /// The next whole reply (TCP) or datagram (UDP) that comes within the time-out, as it came;
  /// empty when none does. The transcript shows what came (of a peer's bytes, a length that a
  /// message can hold). A peer that has closed its side is the error kPeerClosed, and a reply
  /// that grows beyond kMaxReply bytes the error kReplyTooLong.
  std::string ReadWithin();
  /// ReadWithin; nothing is the error "Socket timeout.".
  std::string ReadOrFail();

  static constexpr std::size_t kMaxReply = 64 * 1024;  // a reply to a command, not a download
  static constexpr char kPeerClosed[] = "The server closed the connection.";
  static constexpr char kReplyTooLong[] = "The server's reply is too long.";

  const std::string& HostName() const { return host_; }
  std::uint16_t PortNumber() const { return port_; }
  bool IsStream() const { return type_ == SOCK_STREAM; }
  bool IsOpen() const { return handle_ != INVALID_SOCKET; }
  SOCKET Handle() const { return handle_; }
  const sockaddr_in& PeerAddress() const { return peer_; }
  const std::string& Transcript() const { return transcript_; }

  DWORD TimeoutMs;
  bool SilentErrors = false;
  FailureEvent OnFailure;
  ProgressEvent OnProgress;

 protected:
  /// Reports an error as described above; the transcript is added unless the message holds it.
  [[noreturn]] void Fail(std::string message);
  void AddToTranscript(std::string_view text) { transcript_ += text; }

 private:
  [[noreturn]] void FailAndClose(const char* call, int code);
  [[noreturn]] void FailReceived(const char* message);
  void Discard() noexcept;
  void LimitSendTime();
  void SendAtOnce();
  void LimitReceiveTime(DWORD wait_ms);
  void AddReceived(std::string_view bytes);

  std::string host_;
  std::uint16_t port_;
  int type_;
  SOCKET handle_ = INVALID_SOCKET;
  sockaddr_in peer_{};
  std::string transcript_;
  std::string pending_;  // received after the last reply read
  std::string receive_room_;
  DWORD receive_limit_ = 0;  // as the system was last told; 0 for never
  bool sends_at_once_ = false;
};
