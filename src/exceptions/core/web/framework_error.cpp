#include "exceptions/core/web/framework_error.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "exceptions/core/util/published_properties.h"
#include "exceptions/core/util/system_tests.h"
#include "exceptions/core/util/text_routines.h"
#include "exceptions/core/web/error_page.h"
#include "exceptions/core/web/framework_state.h"
#include "exceptions/core/web/web_state.h"
#include "exceptions/support/common/readable_memory.h"
#include "exceptions/support/options/module_options.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kTemplateDirProperty[] = "TemplateDir";
constexpr int kShowTemplate = 2;
constexpr char kSection[] = "IntraWeb";
constexpr char kNoApplication[] =
    "IntraWeb: IntraWebApplication e/o IntraWebServerController are set to nil.";
constexpr char kCannotShow[] = "IntraWeb: Cannot show the error page.";
constexpr char kCannotCreate[] = "IntraWeb: Cannot create the \"%s\" template.";

WebOutcome Failed(std::string text, std::string section = {}) {
  return {false, {std::move(section), std::move(text)}};
}

std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

std::string DriveOf(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

/// Where the page file may go, best first: a temporary folder on the template folder's drive,
/// then the template folder itself, which the framework can always read.
std::vector<std::string> PageFolders(const std::string& template_folder) {
  std::vector<std::string> folders;
  const std::string temp = WithBackslash(TempFolder());
  const std::string drive = DriveOf(template_folder);
  if (!drive.empty() && SameText(DriveOf(temp), drive)) folders.push_back(temp);
  folders.push_back(drive + "\\Temp\\");
  folders.push_back(template_folder);
  return folders;
}

/// The path of `file` from `folder` on, as "..\..\Temp\x.html".
std::string RelativePath(const std::string& file, const std::string& folder) {
  const std::string from = WithBackslash(folder);
  size_t common = 0;
  for (size_t i = 0; i < from.size() && i < file.size() && toupper(from[i]) == toupper(file[i]);
       ++i) {
    if (from[i] == '\\') common = i + 1;
  }
  std::string relative;
  for (size_t i = common; i < from.size(); ++i)
    if (from[i] == '\\') relative += "..\\";
  return relative + file.substr(common);
}

}  // namespace

WebOutcome ShowFrameworkError(const TOstrelModuleOptions& options) {
  FrameworkState& framework = Framework();
  if (!framework.application || !framework.controller) return Failed(kNoApplication);
  try {
    framework.message = HtmlEscape(framework.message);
    std::string page = BuildErrorPage(framework.message + "<br>" + std::string(kFrameworkOkButton),
                                      ErrorPageLayout(options.Settings()),
                                      options.Text(TextId::ErrorCaption), NewReportIdComment());
    page = EnsurePagePart(std::move(page), kFrameworkOkButton);

    const std::string template_folder = WithBackslash(
        Trim(GetStringProperty(framework.controller, kTemplateDirProperty, IsReadableRange)
                 .value_or("")));
    std::string written, tried;
    for (const std::string& folder : PageFolders(template_folder)) {
      tried = folder + kFrameworkPageFile;
      if (WriteTextFile(page, tried)) {
        written = tried;
        break;
      }
    }
    const std::string reference = written.empty() ? "" : RelativePath(written, template_folder);
    if (!FrameworkShowMessageProc) return Failed(kCannotShow);
    try {
      FrameworkShowMessageProc(framework.application, framework.message.c_str(), kShowTemplate,
                               reference.c_str());
    } catch (...) {
      return Failed(kCannotShow);
    }
    if (written.empty()) return Failed(Format(kCannotCreate, tried.c_str()));
    return {true, {}};
  } catch (const std::exception& failure) {
    return Failed(failure.what(), kSection);
  }
}
