#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "exceptions/core/report/report_assembly.h"
#include "exceptions/core/util/text_routines.h"
#include "exceptions/support/reportlog/log_entries.h"
#include "exceptions/support/reportlog/report_sections.h"
#include "exceptions/support/reportlog/report_xml.h"
#include "exceptions/support/reportlog/table_cells.h"
#include "platform/runtime/text.h"

namespace {

GeneralValues SampleValues() {
  GeneralValues values;
  values.start_date = "Wed, 1 May 2024 10:20:30 +0530";
  values.name_description = "capture.exe";
  values.exception_date = "Wed, 1 May 2024 10:21:00 +0530";
  values.address = "00401A2C";
  values.module = "capture.exe";
  values.type = "EAccessViolation";
  values.message = "Access violation at address 00401A2C. Read of address 00000000.";
  values.form_class = "TfZrCapt";
  values.computer_name = "HOST";
  values.network = NetworkColumnsOf({{"10.0.0.2", "255.0.0.0", "", "", std::nullopt, false}});
  return values;
}

CallStackEntry Entry(std::uint32_t thread, bool live, std::uintptr_t address, const char* unit,
                     const char* procedure, int line, std::uint8_t kind = EntryKind::kDebugInfo) {
  CallStackEntry entry;
  entry.kind = kind;
  entry.module_file = "C:\\Zr\\capture.exe";
  entry.thread_id = thread;
  entry.live_stack = live;
  entry.address = reinterpret_cast<const void*>(address);
  entry.unit = unit;
  entry.procedure = procedure;
  entry.line = line;
  entry.line_offset = 4;
  return entry;
}

const std::string kLongThreadClass =
    "TThreadWithAClassNameFarWiderThanAnyColumnOfItsTable_" + std::string(80, 'w') + "|x";

ThreadFacts Facts(std::uint32_t thread) {
  if (thread == 1) return {true, 0, "", true};
  if (thread == 88) return {true, 2, "TSendThread", false};
  if (thread == 7) return {true, 1, kLongThreadClass, true};
  return {};
}

size_t Count(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "a line without CR LF at the end";
  return lines;
}

TEST(GeneralSection, HiddenRowsKeepTheirNumbersAndWindowRowsNeedWindows) {
  ModuleSettings settings;
  settings.ShownItems = ShowSet::All().With(9, false);
  GeneralValues values = SampleValues();
  std::string text = BuildGeneralSection(settings, values);
  EXPECT_TRUE(text.starts_with("OstrelLog 5.1.4\r\n\r\nApplication:\r\n"));
  EXPECT_NE(text.find("  2.4 Type   : EAccessViolation\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("2.5"), std::string::npos);
  EXPECT_NE(text.find("  3.1 Form Class   : TfZrCapt"), std::string::npos) << text;
  EXPECT_NE(text.find("  6.1 IP Address: 010.000.000.002"), std::string::npos) << text;

  values.has_active_window = false;
  text = BuildGeneralSection(settings, values);
  EXPECT_EQ(text.find("Form Class"), std::string::npos);
  EXPECT_NE(text.find("  4.1 Name"), std::string::npos) << "the next group keeps its number";
}

TEST(CallStackTable, ThreadBlocksWithCaptionsAndRules) {
  ModuleSettings settings;
  settings.StackOptions = StackOptionSet(0x10);
  const TOstrelStackList entries = {
      Entry(1, true, 0x401A2C, "ZrCapt.cpp", "mPop_SaveClick", 212),
      Entry(1, true, 0x77000000, "", "", 0, EntryKind::kModuleOnly),  // not shown
      Entry(1, true, 0x402000, "ZrCapt.cpp", "SaveImage", 0),
      Entry(88, true, 0x403010, "OSend.cpp", "Execute", 77),
      Entry(1, false, 0x404000, "Main.cpp", "StartSender", 12),
  };
  const std::vector<std::string> lines = Lines(CallStackBlock(settings, entries, Facts));
  const size_t width = 8 + 11 + 10 + 5 + 16 + 6 + 7;  // widest value of each column, and bars
  const std::string rule(width, '-');
  const std::string dashes = "|" + std::string(width - 2, '-') + "|";
  const auto wide = [&](const std::string& text) { return "|" + PadText(text, width - 2) + "|"; };
  const std::vector<std::string> expected = {
      "Call Stack Information:",
      rule,
      "|Address |Module     |Unit      |Class|Procedure/Method|Line  |",
      rule,
      wide(" Exception Thread: ID=1; Priority=0; Class=; [Main]"),
      dashes,
      "|00401A2C|capture.exe|ZrCapt.cpp|     |mPop_SaveClick  |212[4]|",
      "|00402000|capture.exe|ZrCapt.cpp|     |SaveImage       |      |",
      dashes,
      wide(""),
      wide(" Running Thread: ID=88; Priority=2; Class=TSendThread"),
      dashes,
      "|00403010|capture.exe|OSend.cpp |     |Execute         |77[4] |",
      dashes,
      wide(" Calling Thread: ID=1; Priority=0; Class=; [Main]"),
      dashes,
      "|00404000|capture.exe|Main.cpp  |     |StartSender     |12[4] |",
      rule,
      "",
  };
  EXPECT_EQ(lines, expected);
}

TEST(CallStackTable, ExceptionCaptionEvenWhenTheFirstEntryIsHiddenAndUnknownPriority) {
  ModuleSettings settings;
  const TOstrelStackList entries = {
      Entry(5, true, 0x77000000, "", "", 0, EntryKind::kModuleOnly),
      Entry(5, true, 0x402000, "A.cpp", "F", 3),
  };
  const std::string text = CallStackBlock(settings, entries, Facts);
  EXPECT_NE(text.find("| Exception Thread: ID=5; Priority=??; Class= "), std::string::npos) << text;
}

TEST(ModuleTable, ColumnsGrowAndHandlesFillTheirColumn) {
  ModuleSettings settings;
  const std::vector<ModuleRow> modules = {
      {reinterpret_cast<const void*>(0x400000), "capture.exe", "Capture", "1.0.0.0", 412160,
       EncodeDateTime({2024, 5, 1, 10, 20, 30}), "C:\\"},
  };
  const std::vector<std::string> lines = Lines(ModuleBlock(settings, modules));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Modules Information:");
  EXPECT_EQ(lines[2], "|Handle  |Name       |Description|Version|Size  |Modified           |Path|");
  EXPECT_EQ(lines[4],
            "|00400000|capture.exe|Capture    |1.0.0.0|412160|2024-05-01 10:20:30|C:\\ |");
  EXPECT_EQ(lines[1], std::string(lines[2].size(), '-'));
  EXPECT_EQ(lines[6], "");

  settings.ReportLogOptions = ReportLogOptionSet(0);
  EXPECT_EQ(ModuleBlock(settings, modules), "Modules Information:\r\n--------------------\r\n\r\n");
  EXPECT_EQ(
      CpuBlock(settings, std::nullopt, nullptr, nullptr, [](const void*, size_t) { return true; }),
      "Registers:\r\n----------\r\n\r\n");
}

TEST(CpuBlock, RegistersAndDumpOrQuestionMarks) {
  ModuleSettings settings;
  std::uint32_t stack[16];
  for (std::uint32_t i = 0; i < 16; ++i) stack[i] = 0x1000 + i;
  std::uint8_t code[256];
  for (int i = 0; i < 256; ++i) code[i] = static_cast<std::uint8_t>(i);
  const auto inside = [&](const void* address, size_t size) {
    const auto* at = static_cast<const std::uint8_t*>(address);
    const auto* s = reinterpret_cast<const std::uint8_t*>(stack);
    return (at >= s && at + size <= s + sizeof stack) || (at >= code && at + size <= code + 256);
  };
  const CpuRegisters registers{1, 2, 3, 4, 5, 6, 7, 0x401A2C};
  const std::vector<std::string> lines =
      Lines(CpuBlock(settings, registers, stack, code + 0, inside));
  ASSERT_EQ(lines.size(), 9u + 16u);
  EXPECT_EQ(lines[2], "EAX: 00000001   EDI: 00000006");
  EXPECT_EQ(lines[5], "EDX: 00000004   EIP: 00401A2C");
  EXPECT_EQ(lines[7], "Stack:               Memory Dump:");
  const std::string& line4 = lines[9 + 4];
  EXPECT_EQ(line4.substr(line4.find(": ") + 2, 11), "00001004   ");
  EXPECT_TRUE(line4.ends_with("40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F  @ABCDEFGHIJKLMNO"))
      << line4;
  EXPECT_TRUE(lines.back().ends_with("FF  ................"));

  const std::string none = CpuBlock(settings, std::nullopt, stack, code + 1, inside);
  EXPECT_NE(none.find("EAX: ????       EDI: ????    \r\n"), std::string::npos);
  EXPECT_TRUE(none.ends_with(std::string(75, '-') + "\r\n")) << "no dump past readable code";
}

TEST(ReportText, TheReportLogReadsEverySectionBack) {
  ModuleSettings settings;
  const GeneralValues values = SampleValues();
  const TOstrelStackList entries = {Entry(1, true, 0x401A2C, "ZrCapt.cpp", "SaveClick", 212)};
  const std::vector<ModuleRow> modules = {
      {reinterpret_cast<const void*>(0x400000), "capture.exe", "", "", 1, 0, "C:\\Zr"}};
  std::uint32_t stack[16] = {};
  std::uint8_t code[256] = {};
  const auto readable = [](const void*, size_t) { return true; };
  ReportTexts texts = BuildReportText(
      settings, {values, entries, Facts, modules, CpuRegisters{}, stack, code, readable});
  InsertCustomData(texts, settings, "order 17\r\nsecond line");
  EXPECT_EQ(texts.report, texts.general + "\r\n" + texts.body + texts.cpu);
  EXPECT_EQ(texts.to_send, texts.report);
  EXPECT_EQ(texts.dialog_message, settings.Text(TextId::ErrorMessage) + "\r\n\r\n");

  TLogEntries log;
  log.AddEntry(texts.report, 1);
  log.AddEntry(texts.report, 1);
  TLogEntries reloaded;
  reloaded.Load(log.FileText());
  ASSERT_EQ(reloaded.EntryCount(), 1);
  EXPECT_EQ(reloaded.FieldValue("2.3", 0), "capture.exe");
  EXPECT_EQ(reloaded.FieldValue("7.1", 0), "order 17\r\nsecond line");
  EXPECT_TRUE(reloaded.HasEntry(ExceptionValues::FieldNumbers(), texts.exception.Values()));

  const std::string& stored = reloaded.Entries()[0];
  EXPECT_EQ(ReportVersion(stored), "5.1.4");
  EXPECT_NE(CallStackText(stored).find("|00401A2C|capture.exe|ZrCapt.cpp|"), std::string::npos);
  EXPECT_NE(ModulesText(stored).find("|00400000|capture.exe|"), std::string::npos)
      << ModulesText(stored);
  EXPECT_TRUE(CpuText(stored).starts_with("Registers:\r\n")) << CpuText(stored);
  EXPECT_NE(GeneralText(stored).find("  7.1 : order 17"), std::string::npos);
  EXPECT_NE(ReportXml(stored).find("SaveClick"), std::string::npos);
}

TEST(TableCells, EveryValueReadsBackAsWritten) {
  const std::string values[] = {"",
                                "plain",
                                "Tools | Helpers",
                                "line\r\nbreak",
                                "bare\nfeed\rand return",
                                "100% sure",
                                " edge blanks ",
                                "%7C stays as typed",
                                std::string("\0\t\x1F", 3),
                                "operator||"};
  for (const std::string& value : values) {
    const std::string cell = TableCellText(value);
    EXPECT_EQ(cell.find_first_of("|\r\n"), std::string::npos) << cell;
    EXPECT_EQ(TableCellValue(Trim(cell)), value) << cell;
  }
  // Older reports hold a "%" that no writer marked; it stays as it stands.
  EXPECT_EQ(TableCellValue("50%41 %zz %"), "50%41 %zz %");
}

TEST(ReportText, ValuesFromOutsideStayInTheirCellsAndRowsReadBackExactly) {
  ModuleSettings settings;
  const GeneralValues values = SampleValues();
  CallStackEntry bar_class = Entry(7, true, 0x401000, "ops.cpp", "operator|", 12);
  bar_class.class_name = "Pipe|Line";
  const TOstrelStackList entries = {bar_class,
                                    Entry(7, true, 0x401100, "ops.cpp", "operator||", 13)};
  const std::string long_name = std::string(196, 'n') + ".dll";
  const std::vector<ModuleRow> modules = {
      {reinterpret_cast<const void*>(0x10000000), long_name, "Tools | Helpers\r\nsecond line",
       "1.0|2\r\n", 4096, EncodeDateTime({2024, 5, 1, 10, 20, 30}), "C:\\odd|folder\\x"},
      {reinterpret_cast<const void*>(0x400000), "capture.exe", "Capture", "1.0.0.0", 1, 0,
       "C:\\Zr"},
  };
  const auto readable = [](const void*, size_t) { return false; };
  const ReportTexts texts = BuildReportText(
      settings, {values, entries, Facts, modules, std::nullopt, nullptr, nullptr, readable});
  TLogEntries log;
  log.AddEntry(texts.report, 1);
  TLogEntries reloaded;
  reloaded.Load(log.FileText());
  ASSERT_EQ(reloaded.EntryCount(), 1);
  const std::string& stored = reloaded.Entries()[0];

  const std::vector<std::vector<std::string>> module_rows = ReadTableRows(ModulesText(stored));
  const std::vector<std::vector<std::string>> expected_modules = {
      {"10000000", long_name, "Tools | Helpers\r\nsecond line", "1.0|2\r\n", "4096",
       "2024-05-01 10:20:30", "C:\\odd|folder\\x"},
      {"00400000", "capture.exe", "Capture", "1.0.0.0", "1", "1899-12-30 00:00:00", "C:\\Zr"},
  };
  EXPECT_EQ(module_rows, expected_modules);

  // The caption keeps its class and "[Main]"; the call rows keep their line numbers.
  const std::vector<std::vector<std::string>> call_rows = ReadTableRows(CallStackText(stored));
  ASSERT_EQ(call_rows.size(), 3u);
  ASSERT_EQ(call_rows[0].size(), 1u);
  EXPECT_TRUE(call_rows[0][0].ends_with("Class=" + kLongThreadClass + "; [Main]"))
      << call_rows[0][0];
  const std::vector<std::string> bar_row = {"00401000",  "capture.exe", "ops.cpp",
                                            "Pipe|Line", "operator|",   "12"};
  EXPECT_EQ(call_rows[1], bar_row);
  EXPECT_EQ(call_rows[2][4], "operator||");
  EXPECT_EQ(call_rows[2][5], "13");
  // Every line of a table is as wide as its rules.
  for (const std::string& table : {CallStackText(stored), ModulesText(stored)}) {
    const std::vector<std::string> lines = Lines(table + "\r\n");
    for (const std::string& line : lines) EXPECT_EQ(line.size(), lines[0].size()) << line;
  }

  const std::string xml = ReportXml(stored);
  EXPECT_EQ(Count(xml, "<Module "), modules.size());
  EXPECT_NE(xml.find("Description=\"Tools | Helpers&#013;&#010;second line\" "
                     "Version=\"1.0|2&#013;&#010;\" Size=\"4096\""),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("Class=\"Pipe|Line\" Procedure=\"operator|\" Number=\"12\""),
            std::string::npos);
  EXPECT_NE(xml.find("Procedure=\"operator||\" Number=\"13\""), std::string::npos);
  EXPECT_NE(xml.find("Class=\"" + kLongThreadClass + "\" MainThread=\"True\""), std::string::npos);
  EXPECT_NE(xml.find("<CPU"), std::string::npos) << "the CPU block follows, not module rows";
  EXPECT_EQ(Count(xml, "second line"), 1u);
}

}  // namespace
