#pragma once

// Report texts laid out as the handling core writes them: the version line, the general part of the
// item builder, the call-stack and module tables and the CPU block.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "exceptions/support/reportlog/report_item.h"

namespace sample {

struct Field {
  std::string_view name, value;
};

struct Section {
  std::string_view title;
  std::vector<Field> fields;
};

inline std::string General(const std::vector<Section>& sections) {
  TLogItem item(0);
  for (const Section& section : sections) {
    item.AddHeader(section.title);
    for (const Field& field : section.fields) item.AddField(field.name, field.value, true);
  }
  return item.GetText();
}

// One table row: every cell padded to its column and closed by a bar.
inline std::string Row(std::initializer_list<std::string_view> cells,
                       std::initializer_list<size_t> widths) {
  std::string row;
  auto width = widths.begin();
  for (std::string_view cell : cells) {
    row += '|';
    row += cell;
    row.append(*width > cell.size() ? *width - cell.size() : 0, ' ');
    ++width;
  }
  return row + "|\r\n";
}

inline constexpr std::initializer_list<size_t> kCallWidths = {8, 11, 8, 11, 16, 6};
inline constexpr size_t kCallInner = 8 + 11 + 8 + 11 + 16 + 6 + 5;

inline std::string CallRow(std::string_view address, std::string_view unit, std::string_view cls,
                           std::string_view procedure, std::string_view line) {
  return Row({address, "capture.exe", unit, cls, procedure, line}, kCallWidths);
}

inline std::string WideRow(std::string_view text) {
  return Row({text}, {kCallInner});
}

inline std::string CallStack() {
  const std::string rule(8 + 11 + 8 + 11 + 16 + 6 + 7, '-');
  const std::string dashes = WideRow(std::string(kCallInner, '-'));
  return "Call Stack Information:\r\n" + rule + "\r\n" +
         Row({"Address", "Module", "Unit", "Class", "Procedure/Method", "Line"}, kCallWidths) +
         rule + "\r\n" + WideRow(" Exception Thread: ID=1234; Priority=0; Class=; [Main]") +
         dashes + CallRow("00401A2C", "ZrCapt", "TfZrCapt", "mPop_SaveClick", "212[4]") +
         CallRow("00402000", "ZrCapt", "", "SaveImage", "") + dashes + WideRow("") +
         WideRow(" Running Thread: ID=88; Priority=2; Class=TSendThread") + dashes +
         CallRow("00403010", "OSend", "TSendThread", "Execute", "77") + rule + "\r\n\r\n";
}

inline constexpr std::initializer_list<size_t> kModuleWidths = {8, 12, 11, 7, 6, 19, 10};

inline std::string Modules() {
  const std::string rule(8 + 12 + 11 + 7 + 6 + 19 + 10 + 8, '-');
  return "Modules Information:\r\n" + rule + "\r\n" +
         Row({"Handle", "Name", "Description", "Version", "Size", "Modified", "Path"},
             kModuleWidths) +
         rule + "\r\n" +
         Row({"00400000", "capture.exe", "Capture", "1.0.0.0", "412160", "2024-05-01 10:20:30",
              "C:\\Zr"},
             kModuleWidths) +
         Row({"7B800000", "kernel32.dll", "System", "5.1", "1024", "2020-01-02 03:04:05",
              "C:\\windows"},
             kModuleWidths) +
         rule + "\r\n\r\n";
}

// A memory-dump line: stack address and value, then 16 code bytes in hexadecimal and as characters.
inline std::string DumpLine(std::string_view stack, std::string_view value, std::string_view code,
                            std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string line =
      std::string(stack) + ": " + std::string(value) + "   " + std::string(code) + ": ";
  for (const char c : bytes) {
    line += kDigits[static_cast<unsigned char>(c) >> 4];
    line += kDigits[static_cast<unsigned char>(c) & 15];
    line += ' ';
  }
  line += ' ';
  for (const char c : bytes) line += c >= 32 && c <= 126 ? c : '.';
  return line + "\r\n";
}

inline std::string Cpu() {
  using namespace std::string_view_literals;
  return "Registers:\r\n" + std::string(29, '-') +
         "\r\n"
         "EAX: 00000001   EDI: 0012FF40\r\n"
         "EBX: ????       ESI: 7FFDF000\r\n"
         "ECX: 00000003   ESP: 0012FE00\r\n"
         "EDX: 00000004   EIP: 00401A2C\r\n"
         "\r\n"
         "Stack:               Memory Dump:\r\n" +
         std::string(18, '-') + "   " + std::string(75, '-') + "\r\n" +
         DumpLine("0012FE00", "00401A31", "00401A2C",
                  "\x8B\x45\xFC\x8B\x00\xE8\x10\x00\x00\x00\xC3\x90"
                  "ABCD"sv) +
         DumpLine("0012FE04", "0012FF40", "00401A3C",
                  "\x55\x89\xE5\x83\xEC\x08\xC7\x04\x24\x00\x00\x00\x00<&>"sv);
}

inline std::string ExceptionMessage() {
  return "Access violation at address 00401A2C.\r\nRead of address 00000000.";
}

/// A whole report; `message` goes into field 2.5.
inline std::string Report(std::string_view version = "5.1.4",
                          std::string_view message = "Access violation at address 00401A2C.") {
  const std::string general = General({
      {"Application",
       {{"Start Date", "Wed, 1 May 2024 10:20:30"},
        {"Name/Description", "capture.exe - Capture"},
        {"Version Number", "1.0.0.0"}}},
      {"Exception",
       {{"Date", "Wed, 1 May 2024 10:21:00"},
        {"Address", "00401A2C"},
        {"Module", "capture.exe"},
        {"Type", "EAccessViolation"},
        {"Message", message}}},
      {"Custom Information", {{"Notes", "Steps: first\r\n\r\nopen C:\\a.txt\r\nthen:\r\n"}}},
  });
  return "OstrelLog " + std::string(version) + "\r\n\r\n" + general + "\r\n" + CallStack() +
         Modules() + Cpu();
}

}  // namespace sample
