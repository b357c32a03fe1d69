#include "exceptions/core/dialogs/rtf_text.h"

#include <gtest/gtest.h>

namespace {

const RtfFont kFont{0, "Lucida Console", 8};

/// The body of a document: what follows the font-size line, without the closing brace.
std::string Body(const std::string& rtf) {
  const size_t start = rtf.find("\\fs16\r\n");
  EXPECT_NE(start, std::string::npos);
  EXPECT_EQ(rtf.back(), '}');
  return rtf.substr(start + 7, rtf.size() - start - 8);
}

}  // namespace

TEST(RtfText, EscapingLeavesNothingToBeReadAsFormatting) {
  EXPECT_EQ(EscapeRtf("a\\b{c}d\r\ne"), "a\\\\b\\{c\\}d\\par\r\ne");
  // Every kind of line end ends a paragraph; LF CR is two of them.
  EXPECT_EQ(EscapeRtf("a\rb\nc\n\rd\r"), "a\\par\r\nb\\par\r\nc\\par\r\n\\par\r\nd\\par\r\n");
  EXPECT_EQ(EscapeRtf("\xE9\xFF\x80"), "\\'e9\\'ff\\'80");
  EXPECT_EQ(EscapeRtf("\\par{\\b x}"), "\\\\par\\{\\\\b x\\}");
}

TEST(RtfText, ReportLinesGetTheirColours) {
  const std::string text =
      "Application: capture\r\n"
      "1. General:\r\n"
      "-----------\r\n"
      "1.1 Date    : 2024-01-01\r\n"
      "plain line\r\n";
  const std::string body = Body(ReportTextToRtf(text, kFont));
  EXPECT_EQ(body,
            "\\cf1\\b Application: capture\\par\\b0\r\n"
            "\\cf3\\b 1. General:\\par\\b0\r\n"
            "\\cf3 -----------\\par\r\n"
            "\\cf2 1.1 Date    :\\cf4  2024-01-01\\par\r\n"
            "plain line\\par\r\n");
}

TEST(RtfText, HeaderNamesCharsetFaceAndSize) {
  const std::string rtf = ReportTextToRtf("x", RtfFont{204, "Courier New", 10});
  EXPECT_EQ(
      rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fmodern\\fprq1"
                "\\fcharset204 Courier New;}}\r\n{\\colortbl ;",
                0),
      0u);
  EXPECT_NE(rtf.find("\\f0\\fs20\r\n"), std::string::npos);
}

TEST(RtfText, CpuTextMarksValuesAndSetsTheTab) {
  const std::string text =
      "Registers:\r\n"
      "-----------------------------\r\n"
      "EAX: 00000001   EDI: 00000002\r\n"
      "EBX: 00000003   ESI: 00000004\r\n"
      "ECX: 00000005   ESP: 00000006\r\n"
      "EDX: 00000007   EIP: 00000008\r\n"
      "\r\n"
      "Stack:               Memory Dump:\r\n"
      "------------------   ---------------\r\n"
      "0012FF00: 00401000   00401000: 55 8B EC\r\n";
  const std::string body = Body(CpuTextToRtf(text, kFont, 1234));
  EXPECT_NE(body.find("EAX: \\cf4 00000001\\cf2    EDI: \\cf4 00000002\\cf2 \\par"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("\\pard\\tx1234\\cf3\\b Stack:\\tab Memory Dump:\\par\\cf2\\b0"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("0012FF00: \\cf4 00401000\\cf2 \\tab 00401000: \\cf4 55 8B EC"),
            std::string::npos)
      << body;
}
