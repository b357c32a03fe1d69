#include "exceptions/core/web/ini_text.h"

#include <gtest/gtest.h>

namespace {

constexpr char kIni[] =
    "; written by the server\r\n"
    "[CGI]\r\n"
    "Request Protocol=HTTP/1.0\r\n"
    "request method = POST \r\n"
    "Request Method=GET\r\n"
    "\n"
    "[ system ]\n"
    "Output File=C:\\temp\\out.txt\r"
    "Empty=\r\n"
    "[Other]\r\n"
    "Output File=wrong\r\n";

TEST(IniText, SectionsAndKeysInAnyCaseFirstMatchTrimmed) {
  EXPECT_EQ(IniValue(kIni, "cgi", "Request Method"), "POST");
  EXPECT_EQ(IniValue(kIni, "System", "OUTPUT FILE"), "C:\\temp\\out.txt");
  EXPECT_EQ(IniValue(kIni, "System", "Empty"), "");
  EXPECT_EQ(IniValue(kIni, "System", "Request Method"), std::nullopt);
  EXPECT_EQ(IniValue(kIni, "Missing", "Output File"), std::nullopt);
  EXPECT_EQ(IniValue("", "CGI", "x"), std::nullopt);
  EXPECT_EQ(IniValue("[CGI\r\nRequest Method=GET", "CGI", "Request Method"), std::nullopt);
}

TEST(IniText, WinCgiRequest) {
  const WinCgiRequest request = ReadWinCgiRequest(kIni);
  EXPECT_EQ(request.request_method, "POST");
  EXPECT_EQ(request.output_file, "C:\\temp\\out.txt");
  EXPECT_EQ(ReadWinCgiRequest("[System]\r\nOutput File=x").request_method, "");
}

}  // namespace
