#include "exceptions/core/report/report_assembly.h"

#include "exceptions/support/reportlog/report_item.h"
#include "platform/runtime/text.h"

namespace {

// The general section has six groups; custom data follows as the seventh.
constexpr int kSectionsBeforeCustomData = 6;

}  // namespace

ReportTexts BuildReportText(const ModuleSettings& settings, const ReportInput& input) {
  ReportTexts texts;
  texts.dialog_message = settings.Text(TextId::ErrorMessage) + kCrLf + kCrLf;
  texts.general = BuildGeneralSection(settings, input.general);
  texts.cpu = CpuBlock(settings, input.registers, input.stack_pointer, input.exception_address,
                       input.readable);
  texts.exception = {input.general.address, input.general.module, input.general.type,
                     input.general.message};
  texts.body = CallStackBlock(settings, input.call_stack, input.thread_facts) +
               ModuleBlock(settings, input.modules);
  texts.report = texts.general + kCrLf + texts.body + texts.cpu;
  texts.to_send = texts.report;
  return texts;
}

void InsertCustomData(ReportTexts& texts, const ModuleSettings& settings,
                      std::string_view custom_text) {
  TLogItem item(kSectionsBeforeCustomData);
  item.AddHeader(settings.Text(TextId::CustomDataHeader));
  item.AddField("", custom_text, true);
  const std::string section = item.GetText() + kCrLf;
  const size_t at = texts.general.size() + 2;  // after the general text and its CR LF
  texts.report.insert(std::min(at, texts.report.size()), section);
  texts.general += kCrLf + section.substr(0, section.size() - 2);
  texts.to_send = texts.report;
}
