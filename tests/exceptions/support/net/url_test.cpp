#include "exceptions/support/net/url.h"

#include <gtest/gtest.h>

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

}  // namespace
