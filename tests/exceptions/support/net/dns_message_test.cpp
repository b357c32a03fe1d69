#include "exceptions/support/net/dns_message.h"

#include <gtest/gtest.h>

#include <random>

#include "exceptions/support/net/dns_servers.h"

namespace {

using namespace std::string_literals;

constexpr std::uint16_t kId = 0x5A17;

std::string Word(unsigned value) {
  return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

std::string Header(std::uint16_t id, unsigned flags, unsigned questions, unsigned answers) {
  return Word(id) + Word(flags) + Word(questions) + Word(answers) + Word(0) + Word(0);
}

const std::string kQuestionName = "\7example\3com\0"s;  // at offset 12
const std::string kQuestion = kQuestionName + Word(15) + Word(1);
constexpr unsigned kAnswerFlags = 0x8180;  // response, recursion desired and available

std::string Record(const std::string& owner, unsigned type, const std::string& data) {
  return owner + Word(type) + Word(1) + Word(0) + Word(3600) + Word(data.size()) + data;
}

std::string Mx(unsigned preference, const std::string& exchange) {
  return Record("\xC0\x0C", 15, Word(preference) + exchange);
}

std::string Reply(const std::string& answers, unsigned count, unsigned flags = kAnswerFlags,
                  std::uint16_t id = kId) {
  return Header(id, flags, 1, count) + kQuestion + answers;
}

TEST(DnsQuery, AsksForTheMailExchangersOfTheAddressDomain) {
  EXPECT_EQ(BuildMxQuery(MailDomain("reports@example.com"), 0x1234),
            "\x12\x34\x01\x00\0\1\0\0\0\0\0\0"s + kQuestion);
  EXPECT_EQ(MailDomain("example.com"), "example.com");
  EXPECT_EQ(MailDomain("a@b@c.org"), "b@c.org");
  EXPECT_EQ(BuildMxQuery("example.com.", 0x1234), BuildMxQuery("example.com", 0x1234));
}

TEST(DnsQuery, RefusesDomainsThatNoNameCanCarry) {
  const std::string longest_label(63, 'a');
  EXPECT_FALSE(BuildMxQuery(longest_label + ".org", 1).empty());
  std::string too_long;
  while (too_long.size() < 250) too_long += longest_label + ".";
  for (const std::string& domain :
       {""s, "."s, "a..b"s, ".a"s, longest_label + "a.org", too_long + "org"}) {
    EXPECT_EQ(BuildMxQuery(domain, 1), "") << domain;
  }
}

TEST(DnsName, FollowsBackwardPointersAndEndsAfterTheFirst) {
  // "mail" and a pointer to "example.com", then a name that is only a pointer to that one.
  const std::string reply = Header(kId, 0, 0, 0) + kQuestionName + "\4mail\xC0\x0C" + "\xC0\x19";
  std::size_t position = 25;
  EXPECT_EQ(DecodeName(reply, position), "mail.example.com");
  EXPECT_EQ(position, 32U);
  EXPECT_EQ(DecodeName(reply, position), "mail.example.com");
  EXPECT_EQ(position, 34U);
  position = 12;
  EXPECT_EQ(DecodeName(reply, position), "example.com");
  EXPECT_EQ(position, 25U);
}

TEST(DnsName, RefusesLoopsForwardJumpsReservedLabelsAndOverlongNames) {
  std::string overlong;
  for (int label = 0; label < 5; ++label) overlong += "\x3F" + std::string(63, 'x');
  const struct {
    const char* what;
    std::string reply;
    std::size_t start;
  } cases[] = {
      {"pointer to itself", Header(kId, 0, 0, 0) + "\xC0\x0C", 12},
      {"pointer forwards", Header(kId, 0, 0, 0) + "\xC0\x0E\1a\0"s, 12},
      {"pointers in a ring", Header(kId, 0, 0, 0) + "\1a\xC0\x10\xC0\x0C", 16},
      {"reserved label type", Header(kId, 0, 0, 0) + "\x41" + std::string(65, 'a') + '\0', 12},
      {"label past the end", Header(kId, 0, 0, 0) + "\7exam", 12},
      {"no terminating zero", Header(kId, 0, 0, 0) + "\1a", 12},
      {"longer than 255 bytes", Header(kId, 0, 0, 0) + overlong + '\0', 12},
      {"half a pointer", Header(kId, 0, 0, 0) + "\xC0", 12},
  };
  for (const auto& test : cases) {
    std::size_t position = test.start;
    EXPECT_EQ(ReadName(test.reply, position), std::nullopt) << test.what;
    EXPECT_EQ(position, test.start) << test.what;
  }
}

using Hosts = std::vector<std::string>;

TEST(DnsAnswer, ListsTheMailExchangersOfAGoodReplyLowestPreferenceFirst) {
  const struct {
    const char* what;
    std::string reply;
    Hosts exchanges;
  } cases[] = {
      {"five preferences in no order",
       Reply(Mx(30, "\3m30\xC0\x0C") + Mx(20, "\3m20\xC0\x0C") + Mx(5, "\2m5\xC0\x0C") +
                 Mx(10, "\3m10\xC0\x0C") + Mx(50, "\3m50\xC0\x0C"),
             5),
       {"m5.example.com", "m10.example.com", "m20.example.com", "m30.example.com",
        "m50.example.com"}},
      {"equal preferences keep their order",
       Reply(Mx(10, "\1b\xC0\x0C") + Mx(10, "\1a\xC0\x0C"), 2),
       {"b.example.com", "a.example.com"}},
      {"exchange that is wholly a pointer", Reply(Mx(5, "\xC0\x0C"), 1), {"example.com"}},
      {"exchange written out", Reply(Mx(5, "\4mail\3org\0"s), 1), {"mail.org"}},
      {"alias before the record",
       Reply(Record("\xC0\x0C", 5, "\1b\xC0\x0C") + Mx(1, "\xC0\x29"), 2),
       {"b.example.com"}},
      {"other query", Reply(Mx(5, "\xC0\x0C"), 1, kAnswerFlags, kId + 1), {}},
      {"a query, not a reply", Reply(Mx(5, "\xC0\x0C"), 1, 0x0100), {}},
      {"no such domain", Reply(Mx(5, "\xC0\x0C"), 1, kAnswerFlags | 3), {}},
      {"server failure", Reply("", 0, kAnswerFlags | 2), {}},
      {"no answers", Reply("", 0), {}},
      {"only an address record", Reply(Record("\xC0\x0C", 1, "\x7F\0\0\1"s), 1), {}},
      {"no mail accepted (root exchange)", Reply(Mx(0, "\0"s), 1), {}},
      {"exchange running out of its record",
       Reply(Record("\xC0\x0C", 15, Word(5) + "\3mx"), 1) + "1\0"s,
       {}},
      {"more answers counted than sent", Reply(Record("\xC0\x0C", 1, "\x7F\0\0\1"s), 2), {}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ParseMxAnswer(test.reply, kId), test.exchanges) << test.what;
  }
  EXPECT_TRUE(AnswersQuery(Reply("", 0, kAnswerFlags | 3), kId));
  EXPECT_FALSE(AnswersQuery(Reply("", 0, kAnswerFlags, kId + 1), kId));
}

TEST(DnsAnswer, SurvivesEveryTruncationAndRandomDamage) {
  const std::string reply =
      Reply(Record("\xC0\x0C", 5, "\1b\xC0\x0C") + Mx(1, "\4mail\xC0\x29") + Mx(2, "\xC0\x0C"), 3);
  const Hosts whole{"mail.b.example.com", "example.com"};
  ASSERT_EQ(ParseMxAnswer(reply, kId), whole);
  for (std::size_t length = 0; length < reply.size(); ++length) {
    const Hosts result = ParseMxAnswer(reply.substr(0, length), kId);
    EXPECT_TRUE(result.empty() || result == whole) << length;
  }

  std::mt19937 random(20240611);
  for (int round = 0; round < 20000; ++round) {
    std::string damaged = reply;
    for (int change = 1 + random() % 4; change > 0; --change) {
      damaged[random() % damaged.size()] = static_cast<char>(random());
    }
    if (random() % 3 == 0) damaged.resize(random() % damaged.size());
    for (const std::string& host : ParseMxAnswer(damaged, kId)) EXPECT_LE(host.size(), 253U);
  }
}

TEST(DnsServers, SkipsUnsetEntriesAndAsksThePublicResolverLast) {
  EXPECT_EQ(WithPublicResolver({"0.0.0.0", " 10.1.2.3 ", "", " 0.0.0.0"}),
            (std::vector<std::string>{"10.1.2.3", kPublicResolver}));
  EXPECT_EQ(WithPublicResolver({}), std::vector<std::string>{kPublicResolver});
}

}  // namespace
