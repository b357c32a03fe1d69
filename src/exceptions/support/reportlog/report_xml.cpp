#include "exceptions/support/reportlog/report_xml.h"

#include <algorithm>
#include <array>

#include "exceptions/support/common/text_helpers.h"
#include "exceptions/support/reportlog/report_sections.h"
#include "exceptions/support/reportlog/table_cells.h"
#include "exceptions/support/reportlog/xml_item.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::string_view kIndentStep = "  ";
constexpr size_t kCallRowCells = 6;    // Address, Module, Unit, Class, Procedure, Line
constexpr size_t kModuleRowCells = 6;  // the Modified column may be missing
constexpr size_t kModuleWithModified = 7;
constexpr std::string_view kUnknownRegister = "????    ";

void ReplaceEvery(std::string& text, std::string_view old_part, std::string_view new_part) {
  for (size_t at = text.find(old_part); at != std::string::npos;
       at = text.find(old_part, at + new_part.size()))
    text.replace(at, old_part.size(), new_part);
}

// Every line but the first and the last gets one more step of indentation.
std::string IndentInnerLines(const std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  std::string result;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) result += kCrLf;
    if (i > 0 && i + 1 < lines.size()) result += kIndentStep;
    result += lines[i];
  }
  return result;
}

// Characters `first` to `last` (1-based) of a line, as far as it reaches.
std::string_view Columns(std::string_view line, size_t first, size_t last) {
  if (line.size() < first) return {};
  return line.substr(first - 1, last - first + 1);
}

std::string_view After(std::string_view text, char mark) {
  const size_t at = text.find(mark);
  return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

// ---- General part -------------------------------------------------------------------------------

// Field lines stand two blanks in; the continuation lines of a value stand further in, under it.
bool IsFieldLine(std::string_view line, std::string_view trimmed) {
  if (line.starts_with("   ")) return false;
  return trimmed.find(": ") != std::string_view::npos || trimmed.ends_with(':');
}

// Undoes the marks that keep a multi-line value's lines apart in the stored text.
std::string StoredValueToText(std::string value) {
  if (value.find(kCrLf) == std::string::npos) return value;
  if (value.starts_with(".\r\n")) value.erase(0, 1);
  if (value.ends_with("\r\n.")) value.pop_back();
  ReplaceEvery(value, ":_", ": ");
  ReplaceEvery(value, "\n.\r", "\n\r");
  return value;
}

class GeneralBuilder {
 public:
  GeneralBuilder() : root_("General") {}

  void Read(std::string_view text) {
    const std::vector<std::string> lines = SplitLines(text);
    bool group_starts = true;
    for (size_t i = 2; i < lines.size(); ++i) {
      const std::string trimmed = Trim(lines[i]);
      if (group_starts) {
        if (trimmed.empty()) continue;
        StartGroup(lines[i]);
        ++i;  // its dashed rule
        group_starts = false;
      } else if (trimmed.empty()) {
        FinishValue();
        group_starts = true;
      } else if (IsFieldLine(lines[i], trimmed)) {
        AddField(trimmed);
      } else if (line_) {
        value_ += kCrLf;
        value_ += trimmed;
      }
    }
    FinishValue();
  }

  std::string Xml() { return root_.GetXml(); }

 private:
  void StartGroup(std::string_view title) {
    FinishValue();
    group_ = &root_.AddChild("Group");
    group_label_ = title.substr(0, title.size() - 1);
    group_named_ = false;
  }

  void AddField(std::string_view line) {
    FinishValue();
    if (!group_) StartGroup({});
    const size_t blank = line.find(' ');
    const std::string_view id = line.substr(0, blank);
    size_t colon = line.find(": ");
    if (colon == std::string_view::npos) colon = line.size() - 1;
    const std::string label = blank == std::string_view::npos || blank >= colon
                                  ? ""
                                  : Trim(line.substr(blank, colon - blank));
    if (!group_named_) {
      group_->AddAttribute("ID", id.substr(0, id.find('.')));
      group_->AddAttribute("Label", group_label_);
      group_named_ = true;
    }
    line_ = &group_->AddChild("Line");
    line_->AddAttribute("ID", id);
    line_->AddAttribute("Label", label);
    value_ = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
  }

  void FinishValue() {
    if (line_) line_->AddAttribute("Value", StoredValueToText(std::move(value_)));
    line_ = nullptr;
    value_.clear();
  }

  TXMLItem root_;
  TXMLItem* group_ = nullptr;
  std::string group_label_;
  bool group_named_ = false;
  TXMLItem* line_ = nullptr;
  std::string value_;
};

// ---- Tables -------------------------------------------------------------------------------------

class CallStackBuilder {
 public:
  explicit CallStackBuilder(bool old_layout) : root_("CallStack") {
    if (old_layout) current_ = &root_.AddChild("ExceptionThread");
  }

  void Read(std::string_view table) {
    for (const std::vector<std::string>& cells : ReadTableRows(table)) {
      if (cells.size() >= kCallRowCells) {
        AddCall(cells);
      } else if (!cells.empty() && !cells[0].empty()) {
        AddThread(cells[0]);
      } else {
        running_next_ = true;
      }
    }
  }

  std::string Xml() { return root_.GetXml(); }

 private:
  void AddCall(const std::vector<std::string>& cells) {
    if (!current_) return;
    TXMLItem& line = current_->AddChild("Line");
    static constexpr std::array kNames = {"Address", "Module", "Unit", "Class", "Procedure"};
    for (size_t i = 0; i < kNames.size(); ++i) line.AddAttribute(kNames[i], cells[i]);
    const std::string_view number = cells[5];
    const size_t bracket = number.find('[');
    if (bracket == std::string_view::npos) {
      line.AddAttribute("Number", number);
      line.AddAttribute("Offset", "");
    } else {
      line.AddAttribute("Number", number.substr(0, bracket));
      const std::string_view offset = number.substr(bracket + 1);
      line.AddAttribute("Offset", offset.substr(0, offset.empty() ? 0 : offset.size() - 1));
    }
  }

  // A caption such as "Exception Thread: ID=12; Priority=0; Class=; [Main]".
  void AddThread(std::string_view caption) {
    const std::string_view details = After(caption, ':');
    const std::vector<std::string> pieces =
        SplitByCharSet(";", details.substr(details.empty() ? 0 : 1));
    if (!first_seen_) {
      current_ = &root_.AddChild("ExceptionThread");
    } else if (running_next_ || !current_) {
      current_ = &root_.AddChild("RunningThread");
    } else {
      current_ = &current_->AddChild("CallingThread");
    }
    first_seen_ = true;
    running_next_ = false;
    static constexpr std::array kNames = {"ID", "Priority", "Class"};
    for (size_t i = 0; i < kNames.size() && i < pieces.size(); ++i)
      current_->AddAttribute(kNames[i], After(pieces[i], '='));
    current_->AddAttribute("MainThread", pieces.size() > kNames.size() ? "True" : "False");
  }

  TXMLItem root_;
  TXMLItem* current_ = nullptr;
  bool first_seen_ = false;
  bool running_next_ = false;
};

}  // namespace

std::string GeneralXml(std::string_view report) {
  GeneralBuilder builder;
  builder.Read(GeneralText(report));
  return builder.Xml();
}

std::string CallStackXml(std::string_view report) {
  CallStackBuilder builder(IsOldReportVersion(ReportVersion(report)));
  builder.Read(CallStackText(report));
  return builder.Xml();
}

std::string ModulesXml(std::string_view report) {
  TXMLItem root("Modules");
  for (const std::vector<std::string>& cells : ReadTableRows(ModulesText(report))) {
    if (cells.size() < kModuleRowCells) continue;
    TXMLItem& module = root.AddChild("Module");
    static constexpr std::array kNames = {"Handle", "Name", "Description", "Version", "Size"};
    for (size_t i = 0; i < kNames.size(); ++i) module.AddAttribute(kNames[i], cells[i]);
    if (cells.size() < kModuleWithModified) {
      module.AddAttribute("Path", cells[5]);
    } else {
      module.AddAttribute("Modified", cells[5]);
      module.AddAttribute("Path", cells[6]);
    }
  }
  return root.GetXml();
}

std::string CpuXml(std::string_view report) {
  TXMLItem root("CPU");
  const std::string text = CpuText(report);
  if (Trim(text).empty()) return root.GetXml();

  const std::vector<std::string> lines = SplitLines(text);
  constexpr size_t kFirstRegisterLine = 2, kFirstDumpLine = 9;
  static constexpr std::array kLeft = {"EAX", "EBX", "ECX", "EDX"};
  static constexpr std::array kRight = {"EDI", "ESI", "ESP", "EIP"};
  TXMLItem& registers = root.AddChild("Registers");
  const auto add_registers = [&](const auto& names, size_t first, size_t last) {
    for (size_t i = 0; i < names.size(); ++i) {
      const size_t line = kFirstRegisterLine + i;
      if (line >= lines.size()) break;
      const std::string_view value = Columns(lines[line], first, last);
      if (value != kUnknownRegister) registers.AddAttribute(names[i], value);
    }
  };
  add_registers(kLeft, 6, 13);
  add_registers(kRight, 22, 29);

  TXMLItem& stack = root.AddChild("Stack");
  for (size_t i = kFirstDumpLine; i < lines.size(); ++i) {
    TXMLItem& line = stack.AddChild("Line");
    line.AddAttribute("Address", Columns(lines[i], 1, 8));
    line.AddAttribute("Value", Columns(lines[i], 11, 18));
  }
  TXMLItem& dump = root.AddChild("MemoryDump");
  for (size_t i = kFirstDumpLine; i < lines.size(); ++i) {
    TXMLItem& line = dump.AddChild("Line");
    line.AddAttribute("Address", Columns(lines[i], 22, 29));
    line.AddAttribute("Bytes", Columns(lines[i], 32, 78));
    line.AddAttribute("Chars", Columns(lines[i], 81, 96));
  }
  return root.GetXml();
}

std::string ReproduceXml(std::string_view report) {
  if (!IsOldReportVersion(ReportVersion(report))) return {};
  TXMLItem root("HoToReproduce");
  root.AddAttribute("Text", ReproduceText(report));
  return root.GetXml();
}

std::string ReportXml(std::string_view report) {
  std::string text = "<Log Version=\"" + TXMLItem::EscapeText(ReportVersion(report)) + "\">\r\n";
  text += GeneralXml(report);
  text += CallStackXml(report);
  text += ModulesXml(report);
  text += CpuXml(report);
  text += ReproduceXml(report);
  text += "</Log>";
  return IndentInnerLines(text);
}

std::string AllXml(const std::vector<std::string>& reports) {
  std::string text = "<Doc>\r\n";
  for (const std::string& report : reports) {
    text += ReportXml(report);
    text += kCrLf;
  }
  text += "</Doc>";
  return IndentInnerLines(text);
}

std::string XmlFileText(const std::vector<std::string>& reports) {
  return AllXml(reports) + kCrLf;
}
