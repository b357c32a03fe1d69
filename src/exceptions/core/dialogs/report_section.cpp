#include "exceptions/core/dialogs/report_section.h"

#include <algorithm>

#include "exceptions/support/reportlog/report_item.h"

void InsertReportSection(ReportSectionTexts& texts, int first_section, std::string_view title,
                         std::string_view text) {
  if (text.empty()) return;
  TLogItem item(first_section);
  item.AddHeader(title);
  item.AddField("", text, true);
  const std::string section = item.GetText() + "\r\n";
  // After the general section and the line break that follows it.
  const size_t at = std::min(texts.general.size() + 2, texts.report.size());
  texts.report.insert(at, section);
  texts.general = texts.report.substr(0, texts.general.size() + section.size());
}
