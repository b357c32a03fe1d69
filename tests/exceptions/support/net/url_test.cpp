#include "exceptions/support/net/url.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(Url, SplitsEveryPartWhereverThePortStands) {
  const struct {
    const char* url;
    UrlParts parts;
  } cases[] = {
      {"ftp://user:secret@files.example.com:21",
       {"ftp", "user", "secret", "files.example.com", 21, ""}},
      {"http://www.example.com/cgi/bin/upload",
       {"http", "", "", "www.example.com", 0, "cgi/bin/upload"}},
      {"http://host:8080/path", {"http", "", "", "host", 8080, "path"}},
      {"  host:8080/upload/here/  ", {"", "", "", "host", 8080, "upload/here"}},
      {"ftp://my_user:p@ss:w_rd@host/in/", {"ftp", "my_user", "p@ss:w_rd", "host", 0, "in"}},
      {"https://only@host", {"https", "only", "", "host", 0, ""}},
      {"host:/", {"", "", "", "host", 0, ""}},
      {"host:65535", {"", "", "", "host", 65535, ""}},
      {"", {}},
  };
  for (const auto& test : cases) {
    const std::optional<UrlParts> parts = SplitUrl(test.url);
    ASSERT_TRUE(parts) << test.url;
    EXPECT_EQ(parts->scheme, test.parts.scheme) << test.url;
    EXPECT_EQ(parts->user, test.parts.user) << test.url;
    EXPECT_EQ(parts->password, test.parts.password) << test.url;
    EXPECT_EQ(parts->host, test.parts.host) << test.url;
    EXPECT_EQ(parts->port, test.parts.port) << test.url;
    EXPECT_EQ(parts->path, test.parts.path) << test.url;
  }
}

TEST(Url, RefusesAPortThatIsNoNumber) {
  for (const char* url : {"http://host:http/path", "host:80a", "host:+80", "host:65536", "host:-1",
                          "ftp://u:p@host:2 1/"}) {
    EXPECT_EQ(SplitUrl(url), std::nullopt) << url;
  }
}

/// What any split must hold: every part comes from the address, and the host holds no separator.
void ExpectSoundParts(const std::string& url) {
  const std::optional<UrlParts> parts = SplitUrl(url);
  if (!parts) return;
  for (const std::string* part :
       {&parts->scheme, &parts->user, &parts->password, &parts->host, &parts->path}) {
    EXPECT_NE(url.find(*part), std::string::npos) << url;
  }
  EXPECT_EQ(parts->host.find_first_of("/@"), std::string::npos) << url;
}

TEST(Url, SurvivesEveryTruncationAndRandomDamage) {
  const std::string url = " https://my_user:p@ss:w@files.example.com:8443/in/box/ ";
  for (std::size_t length = 0; length <= url.size(); ++length) {
    ExpectSoundParts(url.substr(0, length));
  }
  std::mt19937 random(20240617);
  const std::string alphabet("/:@._ 9\0\x7F", 9);
  for (int round = 0; round < 5000; ++round) {
    std::string damaged = url;
    for (int change = 1 + static_cast<int>(random() % 6); change > 0; --change) {
      const std::size_t at = random() % damaged.size();
      damaged[at] =
          random() % 2 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
    }
    if (random() % 3 == 0) damaged.resize(random() % damaged.size());
    ExpectSoundParts(damaged);
  }
}

}  // namespace
