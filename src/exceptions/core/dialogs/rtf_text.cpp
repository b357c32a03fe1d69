#include "exceptions/core/dialogs/rtf_text.h"

#include <cstdio>
#include <vector>

#include "exceptions/support/common/text_helpers.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kLineBreak[] = "\r\n";
constexpr char kTitleColour[] = "\\cf1\\b ";
constexpr char kSectionColour[] = "\\cf3\\b ";
constexpr char kRuleColour[] = "\\cf3 ";
constexpr char kNameColour[] = "\\cf2 ";
constexpr char kValueColour[] = "\\cf4 ";
constexpr char kBoldOff[] = "\\b0";
constexpr char kTab[] = "\\tab ";
constexpr size_t kTitleTail = 5;  // a title ends in ":" and "\par"

std::string Document(const std::vector<std::string>& lines, const RtfFont& font) {
  char header[512];
  std::snprintf(header, sizeof header,
                "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fmodern\\fprq1"
                "\\fcharset%d %s;}}\r\n{\\colortbl ;\\red0\\green100\\blue100;\\red0\\green0"
                "\\blue0;\\red40\\green40\\blue40;\\red0\\green0\\blue160;}\r\n",
                font.charset, font.face.c_str());
  std::string document = header;
  document += "\\f0\\fs" + std::to_string(2 * font.size) + kLineBreak;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) document += kLineBreak;
    document += lines[i];
  }
  document += "}";
  return document;
}

/// Inserts before the character at `position`, counted from 1; at the end when the line is shorter.
void InsertAt(std::string& line, size_t position, std::string_view text) {
  line.insert(std::min(position - 1, line.size()), text);
}

void ReplaceAt(std::string& line, size_t position, size_t count, std::string_view text) {
  const size_t at = std::min(position - 1, line.size());
  line.replace(at, std::min(count, line.size() - at), text);
}

std::string FieldLine(const std::string& line) {
  const size_t colon = line.find(": ");
  if (colon == std::string::npos) return line;
  return kNameColour + line.substr(0, colon + 1) + kValueColour + line.substr(colon + 1);
}

std::string ReportLine(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon != std::string::npos && colon + kTitleTail == line.size()) {
    return kSectionColour + line + kBoldOff;
  }
  if (!line.empty() && line[0] == '-') return kRuleColour + line;
  return FieldLine(line);
}

}  // namespace

std::string EscapeRtf(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\' || byte == '{' || byte == '}') {
      escaped += '\\';
      escaped += static_cast<char>(byte);
    } else if (byte == '\r' || byte == '\n') {
      // CR LF, a bare CR and a bare LF all end a line: messages with LF alone are common.
      escaped += "\\par\r\n";
      if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (byte > 127) {
      escaped += "\\'";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    } else {
      escaped += static_cast<char>(byte);
    }
  }
  return escaped;
}

std::string ReportTextToRtf(std::string_view text, const RtfFont& font) {
  std::vector<std::string> lines = SplitLines(EscapeRtf(text));
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i] = i == 0 ? kTitleColour + lines[i] + kBoldOff : ReportLine(lines[i]);
  }
  return Document(lines, font);
}

std::string CpuTextToRtf(std::string_view text, const RtfFont& font, int tab_twips) {
  // Line 6, between the registers and the dump, stays as it is.
  enum : size_t { kTitle = 0, kRule = 1, kFirstRegisters = 2, kLastRegisters = 5 };
  enum : size_t { kDumpTitles = 7, kDumpRules = 8, kFirstDumpRow = 9 };
  constexpr size_t kStackColumnWidth = 21;
  std::vector<std::string> lines = SplitLines(EscapeRtf(text));
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string& line = lines[i];
    if (i == kTitle) {
      line.insert(0, kSectionColour).append("\\cf2\\b0");
    } else if (i == kRule) {
      line.insert(0, kRuleColour).append("\\cf2");
    } else if (i >= kFirstRegisters && i <= kLastRegisters) {
      InsertAt(line, 6, kValueColour);
      InsertAt(line, 19, kNameColour);
      InsertAt(line, 32, kValueColour);
      InsertAt(line, 45, kNameColour);
    } else if (i == kDumpTitles) {
      const std::string stack = Trim(line.substr(0, std::min(kStackColumnWidth, line.size())));
      const std::string dump =
          line.size() > kStackColumnWidth ? Trim(line.substr(kStackColumnWidth)) : "";
      line.assign("\\pard\\tx").append(std::to_string(tab_twips)).append(kSectionColour);
      line.append(stack).append(kTab).append(dump).append("\\cf2\\b0");
    } else if (i == kDumpRules) {
      ReplaceAt(line, 19, 3, kTab);
      line.insert(0, kRuleColour).append("\\cf2");
    } else if (i >= kFirstDumpRow && !line.empty()) {
      InsertAt(line, 11, kValueColour);
      InsertAt(line, 24, kNameColour);
      ReplaceAt(line, 29, 3, kTab);
      InsertAt(line, 44, kValueColour);
      InsertAt(line, 96, kNameColour);
    }
  }
  return Document(lines, font);
}
