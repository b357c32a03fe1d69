#pragma once

// The report of one handling, assembled as one plain text: the general section, the call stacks
// and the module table, then the CPU block.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exceptions/core/report/general_section.h"
#include "exceptions/core/report/report_tables.h"

/// The four values by which the log recognises an exception it holds already, with the field
/// numbers under which the general section stores them.
struct ExceptionValues {
  std::string address, module, type, message;

  static std::vector<std::string> FieldNumbers() { return {"2.2", "2.3", "2.4", "2.5"}; }
  std::vector<std::string> Values() const { return {address, module, type, message}; }
};

struct ReportTexts {
  std::string general;  // the version line and general section, and custom data once inserted
  std::string body;     // call stacks and modules
  std::string cpu;
  std::string report;  // general, an empty line, body and CPU block
  std::string to_send;
  std::string dialog_message;
  ExceptionValues exception;
};

struct ReportInput {
  const GeneralValues& general;
  const TOstrelStackList& call_stack;
  ThreadFactsLookup thread_facts;
  const std::vector<ModuleRow>& modules;
  std::optional<CpuRegisters> registers;  // none without a context
  const void* stack_pointer;
  const void* exception_address;
  MemoryProbe readable;
};

ReportTexts BuildReportText(const ModuleSettings& settings, const ReportInput& input);

/// Puts a section of the program's own data right after the general section, numbered after it.
void InsertCustomData(ReportTexts& texts, const ModuleSettings& settings,
                      std::string_view custom_text);
