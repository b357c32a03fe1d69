#include "exceptions/support/net/dns_message.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kMaxLabel = 63;
constexpr std::size_t kMaxName = 255;
constexpr std::uint16_t kTypeMx = 15;
constexpr std::uint16_t kClassInternet = 1;
constexpr std::uint8_t kRecursionDesired = 0x01;
constexpr std::uint8_t kIsResponse = 0x80;
constexpr std::uint8_t kOpcodeBits = 0x78;
constexpr std::uint8_t kResponseCodeBits = 0x0F;
constexpr std::uint8_t kPointerBits = 0xC0;
constexpr std::size_t kRecordFixedSize = 10;   // type, class, time to live, data length
constexpr std::size_t kQuestionFixedSize = 4;  // type, class
constexpr std::size_t kPreferenceSize = 2;

std::uint8_t ByteAt(std::string_view bytes, std::size_t position) {
  return static_cast<std::uint8_t>(bytes[position]);
}

std::uint16_t WordAt(std::string_view bytes, std::size_t position) {
  return static_cast<std::uint16_t>(ByteAt(bytes, position) << 8 | ByteAt(bytes, position + 1));
}

void AppendWord(std::string& bytes, std::uint16_t value) {
  bytes += static_cast<char>(value >> 8);
  bytes += static_cast<char>(value & 0xFF);
}

bool Fits(std::string_view bytes, std::size_t position, std::size_t count) {
  return position <= bytes.size() && count <= bytes.size() - position;
}

/// The question's name as labels, or empty when it cannot be written.
std::string EncodeName(std::string_view domain) {
  if (domain.ends_with('.')) domain.remove_suffix(1);
  if (domain.empty() || domain.size() + 2 > kMaxName) return {};

  std::string name;
  for (std::size_t start = 0;;) {
    const std::size_t dot = domain.find('.', start);
    const std::string_view label = domain.substr(start, dot - start);
    if (label.empty() || label.size() > kMaxLabel) return {};
    name += static_cast<char>(label.size());
    name += label;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  name += '\0';
  return name;
}

}  // namespace

std::string MailDomain(std::string_view address) {
  const std::size_t at = address.find('@');
  return std::string(at == std::string_view::npos ? address : address.substr(at + 1));
}

std::string BuildMxQuery(std::string_view domain, std::uint16_t id) {
  const std::string name = EncodeName(domain);
  if (name.empty()) return {};

  std::string query;
  AppendWord(query, id);
  query += static_cast<char>(kRecursionDesired);
  query += '\0';
  AppendWord(query, 1);  // one question
  AppendWord(query, 0);  // no answers, authorities or additions
  AppendWord(query, 0);
  AppendWord(query, 0);
  query += name;
  AppendWord(query, kTypeMx);
  AppendWord(query, kClassInternet);
  return query;
}

std::optional<std::string> ReadName(std::string_view reply, std::size_t& position) {
  std::string name;
  std::size_t at = position;
  std::optional<std::size_t> after_pointer;
  std::size_t wire_length = 1;  // the root's zero byte
  for (;;) {
    if (at >= reply.size()) return std::nullopt;
    const std::uint8_t length = ByteAt(reply, at);
    if ((length & kPointerBits) == kPointerBits) {
      if (!Fits(reply, at, 2)) return std::nullopt;
      const std::size_t target = WordAt(reply, at) & 0x3FFF;
      // Only backwards: every jump then lands earlier, and the walk must end.
      if (target >= at) return std::nullopt;
      if (!after_pointer) after_pointer = at + 2;
      at = target;
      continue;
    }
    if (length & kPointerBits) return std::nullopt;
    if (length == 0) {
      position = after_pointer.value_or(at + 1);
      return name;
    }
    if (!Fits(reply, at + 1, length)) return std::nullopt;
    wire_length += length + 1;
    if (wire_length > kMaxName) return std::nullopt;
    if (!name.empty()) name += '.';
    name += reply.substr(at + 1, length);
    at += 1 + length;
  }
}

std::string DecodeName(std::string_view reply, std::size_t& position) {
  return ReadName(reply, position).value_or("");
}

bool AnswersQuery(std::string_view reply, std::uint16_t id) {
  if (reply.size() < kHeaderSize || WordAt(reply, 0) != id) return false;
  const std::uint8_t flags = ByteAt(reply, 2);
  return (flags & kIsResponse) && (flags & kOpcodeBits) == 0;
}

std::vector<std::string> ParseMxAnswer(std::string_view reply, std::uint16_t id) {
  if (!AnswersQuery(reply, id) || (ByteAt(reply, 3) & kResponseCodeBits) != 0) return {};

  std::size_t position = kHeaderSize;
  for (std::uint16_t questions = WordAt(reply, 4); questions > 0; --questions) {
    if (!ReadName(reply, position) || !Fits(reply, position, kQuestionFixedSize)) return {};
    position += kQuestionFixedSize;
  }
  std::vector<std::pair<std::uint16_t, std::string>> exchanges;
  for (std::uint16_t answers = WordAt(reply, 6); answers > 0; --answers) {
    if (!ReadName(reply, position) || !Fits(reply, position, kRecordFixedSize)) return {};
    const std::uint16_t type = WordAt(reply, position);
    const std::uint16_t record_class = WordAt(reply, position + 2);
    const std::size_t data_length = WordAt(reply, position + 8);
    const std::size_t data = position + kRecordFixedSize;
    if (!Fits(reply, data, data_length)) return {};
    position = data + data_length;
    if (type != kTypeMx || record_class != kClassInternet) continue;

    if (data_length < kPreferenceSize + 1) return {};
    std::size_t exchange_at = data + kPreferenceSize;
    const std::optional<std::string> exchange = ReadName(reply, exchange_at);
    if (!exchange || exchange_at > position) return {};
    if (!exchange->empty()) exchanges.emplace_back(WordAt(reply, data), *exchange);
  }
  std::ranges::stable_sort(exchanges, {}, &std::pair<std::uint16_t, std::string>::first);
  std::vector<std::string> hosts;
  for (auto& [preference, host] : exchanges) hosts.push_back(std::move(host));
  return hosts;
}
