#include "exceptions/core/report/report_tables.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "exceptions/core/report/stack_kinds.h"
#include "exceptions/core/util/text_routines.h"
#include "exceptions/support/reportlog/table_cells.h"
#include "platform/runtime/text.h"

namespace {

constexpr size_t kMinimumAddressWidth = 8;
constexpr size_t kProcedureColumn = 4;
constexpr int kAddressDigits = 8;
constexpr char kUnknownPriority[] = "??";
constexpr char kUnknownRegister[] = "????    ";
constexpr size_t kRegisterRuleWidth = 29;
constexpr size_t kStackColumnWidth = 21;
constexpr size_t kStackRuleWidth = 18;
constexpr size_t kDumpRuleWidth = 75;
constexpr size_t kDumpLines = 16;
constexpr size_t kDumpLineBytes = 16;
constexpr size_t kDumpStackBytes = kDumpLines * 4;
constexpr size_t kDumpCodeBytes = kDumpLines * kDumpLineBytes;

std::string FileNameOnly(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// A table whose columns are as wide as their longest value.
class Table {
 public:
  explicit Table(std::vector<std::string> labels, size_t first_minimum)
      : labels_(std::move(labels)) {
    for (const std::string& label : labels_) widths_.push_back(label.size());
    widths_[0] = std::max(widths_[0], first_minimum);
  }

  void Measure(const std::vector<std::string>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) widths_[i] = std::max(widths_[i], cells[i].size());
  }
  size_t Width(size_t column) const { return widths_[column]; }
  /// Widens `column` as far as a row of one cell needs to show all of `text`.
  void FitWideRow(std::string_view text, size_t column) {
    if (text.size() > InnerWidth()) widths_[column] += text.size() - InnerWidth();
  }

  std::string Rule() const {
    size_t width = widths_.size() + 1;
    for (const size_t w : widths_) width += w;
    return std::string(width, '-') + kCrLf;
  }
  std::string Row(const std::vector<std::string>& cells) const {
    std::string row;
    for (size_t i = 0; i < cells.size(); ++i) row += '|' + Cell(cells[i], widths_[i]);
    return row + '|' + kCrLf;
  }
  /// One cell across the whole table.
  std::string WideRow(std::string_view text) const {
    return '|' + Cell(text, InnerWidth()) + '|' + kCrLf;
  }
  std::string DashRow() const { return WideRow(std::string(InnerWidth(), '-')); }
  std::string Header() const { return Rule() + Row(labels_) + Rule(); }

 private:
  size_t InnerWidth() const {
    size_t inner = widths_.size() - 1;
    for (const size_t w : widths_) inner += w;
    return inner;
  }
  static std::string Cell(std::string_view value, size_t width) {
    return PadText(value.substr(0, width), width);
  }

  std::vector<std::string> labels_;
  std::vector<size_t> widths_;
};

std::vector<std::string> EntryCells(const CallStackEntry& entry, bool line_offsets) {
  std::string line;
  if (entry.line != 0) {
    line = std::to_string(entry.line);
    if (line_offsets) line += '[' + std::to_string(entry.line_offset) + ']';
  }
  return {IntToHex(reinterpret_cast<std::uintptr_t>(entry.address), kAddressDigits),
          entry.kind == EntryKind::kNoModule ? std::string()
                                             : TableCellText(FileNameOnly(entry.module_file)),
          TableCellText(entry.unit),
          TableCellText(entry.class_name),
          TableCellText(entry.procedure),
          line};
}

std::string RegisterText(const std::optional<CpuRegisters>& registers,
                         std::uint32_t CpuRegisters::*field) {
  return registers ? IntToHex((*registers).*field, kAddressDigits) : kUnknownRegister;
}

std::string DumpLines(const void* stack_pointer, const void* exception_address,
                      MemoryProbe readable) {
  if (!stack_pointer || !exception_address || !readable(stack_pointer, kDumpStackBytes) ||
      !readable(exception_address, kDumpCodeBytes))
    return {};
  const auto* stack = static_cast<const std::uint8_t*>(stack_pointer);
  const auto* code = static_cast<const std::uint8_t*>(exception_address);
  std::string dump;
  for (size_t k = 0; k < kDumpLines; ++k) {
    std::uint32_t value;
    std::memcpy(&value, stack + 4 * k, sizeof value);
    const std::uint8_t* bytes = code + kDumpLineBytes * k;
    dump += IntToHex(reinterpret_cast<std::uintptr_t>(stack + 4 * k), kAddressDigits) + ": " +
            IntToHex(value, kAddressDigits) + "   " +
            IntToHex(reinterpret_cast<std::uintptr_t>(bytes), kAddressDigits) + ": ";
    for (size_t i = 0; i < kDumpLineBytes; ++i) dump += IntToHex(bytes[i], 2) + ' ';
    dump += ' ';
    for (size_t i = 0; i < kDumpLineBytes; ++i)
      dump += bytes[i] >= 32 && bytes[i] <= 126 ? static_cast<char>(bytes[i]) : '.';
    dump += kCrLf;
  }
  return dump;
}

}  // namespace

std::string Heading(std::string_view title) {
  return std::string(title) + ":" + kCrLf + std::string(title.size() + 1, '-') + kCrLf + kCrLf;
}

std::string ThreadCaption(const ModuleSettings& settings, bool exception_thread,
                          const CallStackEntry& entry, const ThreadFacts& facts) {
  const TextId kind = exception_thread   ? TextId::ExceptionThread
                      : entry.live_stack ? TextId::RunningThread
                                         : TextId::CallingThread;
  std::string caption =
      " " + settings.Text(kind) + ": " +
      Format("%s=%u; %s=%s", settings.Text(TextId::ThreadId).c_str(), entry.thread_id,
             settings.Text(TextId::ThreadPriority).c_str(),
             facts.known ? std::to_string(facts.priority).c_str() : kUnknownPriority) +
      Format("; %s=%s", settings.Text(TextId::ThreadClass).c_str(),
             TableCellText(facts.class_name).c_str());
  if (facts.main) caption += "; [" + settings.Text(TextId::MainThread) + "]";
  return caption;
}

std::string CallStackBlock(const ModuleSettings& settings, const TOstrelStackList& entries,
                           ThreadFactsLookup facts) {
  const StackKindSet kinds = CallStackKinds(settings.StackOptions);
  const bool line_offsets = settings.StackOptions.Has(StackOption::ShowLineOffsets);
  Table table({settings.Text(TextId::StackAddress), settings.Text(TextId::StackModule),
               settings.Text(TextId::StackUnit), settings.Text(TextId::StackClass),
               settings.Text(TextId::StackProcedure), settings.Text(TextId::StackLine)},
              kMinimumAddressWidth);
  std::vector<const CallStackEntry*> shown;
  std::vector<std::vector<std::string>> cells;
  for (const CallStackEntry& entry : entries) {
    if (!kinds.Has(entry.kind)) continue;
    shown.push_back(&entry);
    cells.push_back(EntryCells(entry, line_offsets));
    table.Measure(cells.back());
  }

  // A thread's caption opens its block; the table grows to show every caption whole.
  std::vector<std::string> captions(shown.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    const CallStackEntry& entry = *shown[i];
    const CallStackEntry* previous = i == 0 ? nullptr : shown[i - 1];
    if (previous && entry.thread_id == previous->thread_id &&
        entry.live_stack == previous->live_stack)
      continue;
    // The first block is the exception's thread, even when its first entry is not shown.
    const bool exception_thread = !previous && entry.thread_id == entries.front().thread_id;
    captions[i] = ThreadCaption(settings, exception_thread, entry, facts(entry.thread_id));
    table.FitWideRow(captions[i], kProcedureColumn);
  }

  std::string rows;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (!captions[i].empty()) {
      if (i > 0) {
        rows += table.DashRow();
        if (shown[i]->live_stack) rows += table.WideRow("");
      }
      rows += table.WideRow(captions[i]);
      rows += table.DashRow();
    }
    rows += table.Row(cells[i]);
  }
  return settings.Text(TextId::CallStackHeader) + ":" + kCrLf + table.Header() + rows +
         table.Rule() + kCrLf;
}

std::string ModuleBlock(const ModuleSettings& settings, const std::vector<ModuleRow>& modules) {
  const std::string& title = settings.Text(TextId::ModulesHeader);
  if (!settings.ReportLogOptions.Has(ReportLogOption::ModulesSection)) return Heading(title);
  Table table({settings.Text(TextId::ModulesHandle), settings.Text(TextId::ModulesName),
               settings.Text(TextId::ModulesDescription), settings.Text(TextId::ModulesVersion),
               settings.Text(TextId::ModulesSize), settings.Text(TextId::ModulesLastModified),
               settings.Text(TextId::ModulesPath)},
              kMinimumAddressWidth);
  std::vector<std::vector<std::string>> cells;
  for (const ModuleRow& module : modules) {
    cells.push_back({"", TableCellText(module.file_name), TableCellText(module.description),
                     TableCellText(module.version), std::to_string(module.size),
                     FormatDateTime("yyyy-mm-dd hh:nn:ss", module.modified),
                     TableCellText(module.folder)});
    table.Measure(cells.back());
  }
  // The handle takes as many digits as its column is wide.
  const int digits = static_cast<int>(table.Width(0));
  for (size_t i = 0; i < modules.size(); ++i)
    cells[i][0] = IntToHex(reinterpret_cast<std::uintptr_t>(modules[i].handle), digits);
  std::string rows;
  for (const auto& row : cells) rows += table.Row(row);
  return title + ":" + kCrLf + table.Header() + rows + table.Rule() + kCrLf;
}

std::string CpuBlock(const ModuleSettings& settings, const std::optional<CpuRegisters>& registers,
                     const void* stack_pointer, const void* exception_address,
                     MemoryProbe readable) {
  const std::string& title = settings.Text(TextId::CpuRegisters);
  if (!settings.ReportLogOptions.Has(ReportLogOption::CpuSection)) return Heading(title);
  using R = CpuRegisters;
  const auto line = [&](const char* left, std::uint32_t R::*a, const char* right,
                        std::uint32_t R::*b) {
    return Format("%s: %s   %s: %s", left, RegisterText(registers, a).c_str(), right,
                  RegisterText(registers, b).c_str()) +
           kCrLf;
  };
  return title + ":" + kCrLf + std::string(kRegisterRuleWidth, '-') + kCrLf +
         line("EAX", &R::eax, "EDI", &R::edi) + line("EBX", &R::ebx, "ESI", &R::esi) +
         line("ECX", &R::ecx, "ESP", &R::esp) + line("EDX", &R::edx, "EIP", &R::eip) + kCrLf +
         PadText(settings.Text(TextId::CpuStack) + ":", kStackColumnWidth) +
         settings.Text(TextId::CpuMemoryDump) + ":" + kCrLf + std::string(kStackRuleWidth, '-') +
         "   " + std::string(kDumpRuleWidth, '-') + kCrLf +
         DumpLines(stack_pointer, exception_address, readable);
}
