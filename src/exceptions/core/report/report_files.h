#pragma once

// The files that travel with a report: their names in the system's folder for temporary files,
// the names under which they travel, and the list of them.

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "exceptions/core/util/class_tests.h"
#include "exceptions/support/options/module_settings.h"
#include "platform/runtime/date_time.h"
#include "platform/runtime/string_list.h"

inline constexpr char kScreenshotFile[] = "Screenshot.png";
inline constexpr char kLastHtmlPageFile[] = "LastHTMLPage.html";
inline constexpr char kArchiveFile[] = "CompressFiles.tgz";
inline constexpr char kXmlCopyExtension[] = ".xml";

/// Each name is in the temporary folder, or empty when the options or the handling leave the
/// file out.
struct ReportFileNames {
  std::string report_copy;  // the report log's name; none when the report goes in the mail body
  std::string screenshot;
  std::string attached_screenshot;  // the screenshot, while the user leaves it attached
  std::string last_html_page;
  std::string attached_html_page;  // the last web page, when there is one
  std::string xml_copy;            // the report log's name with the XML extension
  std::string archive;             // always
};

/// `temp_folder` ends in a backslash; `log_file` is the report log's full name.
ReportFileNames ReportFileNamesOf(const ModuleSettings& settings, std::string_view temp_folder,
                                  std::string_view log_file, bool screenshot_attached,
                                  bool has_last_html_page);

/// The name without folder, with "_yyyymmddhhnnss" of the exception's time before the extension
/// when the options stamp attachments.
std::string AttachmentName(std::string_view file, const ModuleSettings& settings,
                           TDateTime exception_time);

/// The trimmed, non-empty pieces of the trimmed text between any of the `separators`.
std::vector<std::string> SplitList(std::string_view text, std::string_view separators);

/// The files to send: the options' attachment list (split at ";"), then the report copy, the
/// attached screenshot, the attached last web page and the XML copy, each when it has a name.
std::vector<std::string> CollectAttachments(const ModuleSettings& settings,
                                            const ReportFileNames& names);

/// The index of the first filter entry that names the exception's class or one of its bases (in
/// any letter case); -1 when none does, or when the value thrown is no class.
int FindFilterIndex(const TStringList& filter_class_names, const std::type_info* type,
                    MemoryProbe readable);
