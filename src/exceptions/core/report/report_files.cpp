#include "exceptions/core/report/report_files.h"

#include "platform/runtime/file_names.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kAttachmentListSeparators[] = ";";
constexpr char kAttachmentStampFormat[] = "yyyymmddhhnnss";

std::string InFolder(std::string_view folder, std::string_view name) {
  return std::string(folder) + std::string(name);
}

}  // namespace

ReportFileNames ReportFileNamesOf(const ModuleSettings& settings, std::string_view temp_folder,
                                  std::string_view log_file, bool screenshot_attached,
                                  bool has_last_html_page) {
  ReportFileNames names;
  const std::string log_name = ExtractFileName(log_file);
  if (!settings.ReportInMailBody) names.report_copy = InFolder(temp_folder, log_name);
  if (settings.SendOptions.Has(SendOption::AttachScreenshot))
    names.screenshot = InFolder(temp_folder, kScreenshotFile);
  if (screenshot_attached) names.attached_screenshot = names.screenshot;
  if (settings.SendOptions.Has(SendOption::AttachLastHtmlPage))
    names.last_html_page = InFolder(temp_folder, kLastHtmlPageFile);
  if (has_last_html_page) names.attached_html_page = names.last_html_page;
  if (settings.SendOptions.Has(SendOption::AttachXmlLog))
    names.xml_copy = InFolder(temp_folder, ChangeFileExt(log_name, kXmlCopyExtension));
  names.archive = InFolder(temp_folder, kArchiveFile);
  return names;
}

std::string AttachmentName(std::string_view file, const ModuleSettings& settings,
                           TDateTime exception_time) {
  std::string name = ExtractFileName(file);
  if (!settings.SendOptions.Has(SendOption::TimeStampAttachments)) return name;
  const std::string extension = ExtractFileExt(name);
  return ChangeFileExt(name, "") + "_" + FormatDateTime(kAttachmentStampFormat, exception_time) +
         extension;
}

std::vector<std::string> SplitList(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  const std::string trimmed = Trim(text);
  size_t start = 0;
  while (start <= trimmed.size()) {
    const size_t end = std::min(trimmed.find_first_of(separators, start), trimmed.size());
    std::string piece = Trim(std::string_view(trimmed).substr(start, end - start));
    if (!piece.empty()) pieces.push_back(std::move(piece));
    start = end + 1;
  }
  return pieces;
}

std::vector<std::string> CollectAttachments(const ModuleSettings& settings,
                                            const ReportFileNames& names) {
  std::vector<std::string> files = SplitList(settings.AttachmentList, kAttachmentListSeparators);
  for (const std::string* name : {&names.report_copy, &names.attached_screenshot,
                                  &names.attached_html_page, &names.xml_copy}) {
    if (!name->empty()) files.push_back(*name);
  }
  return files;
}

int FindFilterIndex(const TStringList& filter_class_names, const std::type_info* type,
                    MemoryProbe readable) {
  for (size_t i = 0; i < filter_class_names.Count(); ++i) {
    const std::string name = Trim(filter_class_names.Get(i));
    if (!name.empty() && InheritsFromName(type, name, readable)) return static_cast<int>(i);
  }
  return -1;
}
