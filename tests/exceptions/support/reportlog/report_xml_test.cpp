#include "exceptions/support/reportlog/report_xml.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "exceptions/support/reportlog/log_entries.h"
#include "exceptions/support/reportlog/sample_report.h"
#include "exceptions/support/reportlog/xml_item.h"

namespace {

std::vector<std::string> Entries(std::initializer_list<std::string> reports) {
  TLogEntries log;
  for (const std::string& report : reports) log.AddEntry(report, 32);
  return log.Entries();
}

std::string Crlf(std::string_view text) {
  std::string result;
  for (const char c : text) result += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return result;
}

// Whether xmllint, which we did not write, takes the bytes for well-formed XML.
bool XmlLintAccepts(const std::string& bytes) {
  const std::string path = "report_xml_test_" + std::to_string(getpid()) + ".xml";
  std::ofstream(path, std::ios::binary) << bytes;
  const bool accepted = std::system(("xmllint --noout " + path).c_str()) == 0;
  std::remove(path.c_str());
  return accepted;
}

TEST(XmlItem, AttributeValuesAreEscapedForAnyBytes) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"a<b & c", "a&#060;b &#038; c"},           {"\"'>", "&#034;&#039;&#062;"},
      {"\r\n\t", "&#013;&#010;&#009;"},           {"\xE9\x7F\xFF", "&#233;&#127;&#255;"},
      {std::string("\0\x01\x0B\x1F", 4), "????"}, {"plain: text_1.2", "plain: text_1.2"},
  };
  for (const auto& test : cases) EXPECT_EQ(TXMLItem::EscapeText(test.text), test.escaped);
}

TEST(XmlItem, ChildrenAreIndentedAndEmptyElementsCloseThemselves) {
  TXMLItem root("Doc");
  TXMLItem& log = root.AddChild("Log");
  log.AddAttribute("A", "1");
  log.AddAttribute("A", "<");
  log.AddChild("Empty");
  EXPECT_EQ(log.Parent(), &root);
  root.AddChild("Last");
  EXPECT_EQ(root.GetXml(),
            "<Doc>\r\n"
            "  <Log A=\"1\" A=\"&#060;\">\r\n"
            "    <Empty/>\r\n"
            "  </Log>\r\n"
            "  <Last/>\r\n"
            "</Doc>\r\n");
  EXPECT_EQ(TXMLItem("Alone").GetXml(), "<Alone/>\r\n");
}

TEST(ReportXml, AnEmptyLogIsAnEmptyDocument) {
  EXPECT_EQ(XmlFileText({}), "<Doc>\r\n</Doc>\r\n");
}

TEST(ReportXml, EveryPartOfAReportBecomesElements) {
  const std::string xml = XmlFileText(Entries({sample::Report()}));
  EXPECT_EQ(xml, Crlf(R"(<Doc>
  <Log Version="5.1.4">
    <General>
      <Group ID="1" Label="Application">
        <Line ID="1.1" Label="Start Date" Value="Wed, 1 May 2024 10:20:30"/>
        <Line ID="1.2" Label="Name/Description" Value="capture.exe - Capture"/>
        <Line ID="1.3" Label="Version Number" Value="1.0.0.0"/>
      </Group>
      <Group ID="2" Label="Exception">
        <Line ID="2.1" Label="Date" Value="Wed, 1 May 2024 10:21:00"/>
        <Line ID="2.2" Label="Address" Value="00401A2C"/>
        <Line ID="2.3" Label="Module" Value="capture.exe"/>
        <Line ID="2.4" Label="Type" Value="EAccessViolation"/>
        <Line ID="2.5" Label="Message" Value="Access violation at address 00401A2C."/>
      </Group>
      <Group ID="3" Label="Custom Information">
        <Line ID="3.1" Label="Notes" Value="Steps: first&#013;&#010;&#013;&#010;open C:\a.txt&#013;&#010;then:"/>
      </Group>
    </General>
    <CallStack>
      <ExceptionThread ID="1234" Priority="0" Class="" MainThread="True">
        <Line Address="00401A2C" Module="capture.exe" Unit="ZrCapt" Class="TfZrCapt" Procedure="mPop_SaveClick" Number="212" Offset="4"/>
        <Line Address="00402000" Module="capture.exe" Unit="ZrCapt" Class="" Procedure="SaveImage" Number="" Offset=""/>
      </ExceptionThread>
      <RunningThread ID="88" Priority="2" Class="TSendThread" MainThread="False">
        <Line Address="00403010" Module="capture.exe" Unit="OSend" Class="TSendThread" Procedure="Execute" Number="77" Offset=""/>
      </RunningThread>
    </CallStack>
    <Modules>
      <Module Handle="00400000" Name="capture.exe" Description="Capture" Version="1.0.0.0" Size="412160" Modified="2024-05-01 10:20:30" Path="C:\Zr"/>
      <Module Handle="7B800000" Name="kernel32.dll" Description="System" Version="5.1" Size="1024" Modified="2020-01-02 03:04:05" Path="C:\windows"/>
    </Modules>
    <CPU>
      <Registers EAX="00000001" ECX="00000003" EDX="00000004" EDI="0012FF40" ESI="7FFDF000" ESP="0012FE00" EIP="00401A2C"/>
      <Stack>
        <Line Address="0012FE00" Value="00401A31"/>
        <Line Address="0012FE04" Value="0012FF40"/>
      </Stack>
      <MemoryDump>
        <Line Address="00401A2C" Bytes="8B 45 FC 8B 00 E8 10 00 00 00 C3 90 41 42 43 44" Chars=".E..........ABCD"/>
        <Line Address="00401A3C" Bytes="55 89 E5 83 EC 08 C7 04 24 00 00 00 00 3C 26 3E" Chars="U.......$....&#060;&#038;&#062;"/>
      </MemoryDump>
    </CPU>
  </Log>
</Doc>
)"));
  EXPECT_TRUE(XmlLintAccepts(xml));
}

TEST(ReportXml, OlderVersionsGetAnExceptionThreadAtOnceAndTheStepsToReproduce) {
  // In older reports the steps to reproduce follow the CPU block.
  const std::string steps = "Steps:\r\n------\r\nClick Save.\r\nThen Print.\r\n";
  const struct {
    const char* version;
    bool old;
  } cases[] = {{"4.6.5", true}, {"5.1.4", false}, {"10.0.0", true}, {"4&<5", true}};
  for (const auto& test : cases) {
    const std::string report = Entries({sample::Report(test.version) + "\r\n" + steps})[0];
    EXPECT_TRUE(CallStackXml(report).starts_with(
        test.old ? "<CallStack>\r\n  <ExceptionThread/>\r\n  <ExceptionThread ID=\"1234\""
                 : "<CallStack>\r\n  <ExceptionThread ID=\"1234\""))
        << test.version;
    EXPECT_EQ(ReproduceXml(report),
              test.old ? "<HoToReproduce Text=\"Click Save.&#013;&#010;Then Print.\"/>\r\n" : "")
        << test.version;
    EXPECT_TRUE(XmlLintAccepts(XmlFileText(Entries({report})))) << test.version;
  }
  EXPECT_NE(ReportXml(sample::Report("4&<5")).find("<Log Version=\"4&#038;&#060;5\">"),
            std::string::npos);
}

TEST(ReportXml, IrregularRowsAndBlocks) {
  // A module row cut short is left out; so is the CPU block without registers.
  std::string report = sample::Report();
  const size_t row = report.find("|7B800000");
  report.replace(row, report.find("\r\n", row) - row, "|7B800000|short|");
  const size_t cpu = report.find("Registers:");
  const std::string without_cpu = report.substr(0, cpu) + "Registers:\r\n-----------\r\n";
  EXPECT_EQ(ModulesXml(report).find("short"), std::string::npos);
  EXPECT_NE(ModulesXml(report).find("capture.exe"), std::string::npos);
  EXPECT_EQ(CpuXml(without_cpu), "<CPU/>\r\n");
  EXPECT_EQ(CpuXml(""), "<CPU/>\r\n");
  // A report without any table has nothing but its version.
  EXPECT_EQ(ReportXml("OstrelLog 5.1.4\r\n\r\nnothing\r\n\r\n\r\n"), Crlf(R"(<Log Version="5.1.4">
  <General/>
  <CallStack/>
  <Modules/>
  <CPU/>
</Log>)"));
}

// Outside bytes: every cut and random damage of stored reports still exports well-formed XML.
TEST(ReportXml, DamagedReportsStillGiveWellFormedXml) {
  const std::string report = sample::Report("4.6.5", sample::ExceptionMessage()) +
                             "\r\nSteps:\r\n------\r\n|x|\r\n-\r\n|y|\r\nA:\r\n-\r\nz\r\n";
  std::vector<std::string> damaged;
  for (size_t length = 0; length <= report.size(); ++length) {
    const std::string cut = report.substr(0, length);
    ReportXml(cut);
    if (length % 23 == 0) damaged.push_back(cut);
  }
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::string bytes = report;
    for (int i = 0, changes = 1 + static_cast<int>(random() % 10); i < changes; ++i) {
      const size_t at = random() % bytes.size();
      const char c = "\r\n-|:;=[ .\0<&\""[random() % 15];
      switch (random() % 3) {
        case 0:
          bytes[at] = random() % 2 ? c : static_cast<char>(random() % 256);
          break;
        case 1:
          bytes.insert(at, 1 + random() % 4, c);
          break;
        default:
          bytes.erase(at, std::min<size_t>(1 + random() % 30, bytes.size() - 1));
          break;
      }
    }
    damaged.push_back(bytes);
  }
  EXPECT_TRUE(XmlLintAccepts(XmlFileText(damaged)));
}

}  // namespace
