#include "exceptions/core/report/report_copies.h"

#include <exception>

#include "exceptions/core/util/system_tests.h"
#include "exceptions/support/reportlog/log_file.h"
#include "platform/runtime/files.h"

namespace {

constexpr std::string_view kReportEnd = "\r\n\r\n\r\n";

void WriteIgnoringFailure(const std::string& file, std::string_view text) {
  if (file.empty()) return;
  try {
    WriteFileBytes(file, text);
  } catch (const std::exception&) {
    // The report goes without this file.
  }
}

}  // namespace

ReportFileNames TemporaryReportFiles(const ModuleSettings& settings, std::string_view log_file,
                                     bool screenshot_attached, bool has_last_html_page) {
  return ReportFileNamesOf(settings, TempFolder(), log_file, screenshot_attached,
                           has_last_html_page);
}

void WriteReportCopy(const ReportFileNames& names, std::string_view text_to_send) {
  std::string text(text_to_send);
  if (!text.ends_with(kReportEnd)) text += kReportEnd;
  WriteIgnoringFailure(names.report_copy, text);
}

void SaveLastHtmlPage(const ReportFileNames& names, std::string_view page) {
  WriteIgnoringFailure(names.last_html_page, page);
}

std::string ReadTextFile(const std::string& file) {
  try {
    return FileExists(file) ? ReadFileBytes(file) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

void WriteXmlCopy(const ReportFileNames& names, std::string_view text_to_send) {
  if (names.xml_copy.empty()) return;
  if (!names.report_copy.empty()) {
    const TLogFile copy(names.report_copy, true);
    // A copy that could not be written holds nothing; the text to send stands in for it.
    if (copy.EntryCount() > 0) return copy.SaveAsXml(names.xml_copy);
  }
  TLogFile alone("", false);
  alone.LoadText(text_to_send);
  alone.SaveAsXml(names.xml_copy);
}
