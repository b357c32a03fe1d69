#include "exceptions/core/web/error_page.h"

#include "exceptions/core/util/text_routines.h"
#include "exceptions/support/common/text_helpers.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::string_view kTitleOpen = "<title>";
constexpr std::string_view kTitleClose = "</title>";
constexpr std::string_view kIdCommentOpen = "<!-- OstrelLog ID: ";
constexpr std::string_view kIdCommentClose = " -->";
constexpr int kIdDigits = 8;

bool HasTitle(std::string_view layout) {
  const size_t open = FindText(layout, kTitleOpen);
  const size_t close = FindText(layout, kTitleClose);
  return open != std::string_view::npos && close != std::string_view::npos && close > open;
}

}  // namespace

std::string ReportIdComment(std::uint32_t id) {
  return std::string(kIdCommentOpen) + IntToHex(id, kIdDigits) + std::string(kIdCommentClose);
}

std::string_view ErrorPageLayout(const ModuleSettings& settings) {
  if (Trim(settings.ErrorPageTemplate).empty()) return kDefaultErrorPageTemplate;
  return settings.ErrorPageTemplate;
}

std::string BuildErrorPage(std::string_view html, std::string_view layout, std::string_view title,
                           std::string_view id_comment) {
  std::string page(layout);
  if (const size_t tag = FindText(page, kHtmlTag); tag != std::string::npos)
    page.replace(tag, kHtmlTag.size(), kHtmlTag);
  if (!HasTitle(page))
    page.insert(0, std::string(kTitleOpen) + std::string(title) + std::string(kTitleClose));
  return ReplaceAll(page, kHtmlTag, html) + std::string(id_comment);
}

std::string BuildMessagePage(std::string_view text, bool with_ok_button, std::string_view layout,
                             std::string_view title, std::string_view id_comment) {
  std::string html = HtmlEscape(text);
  if (with_ok_button) html += kOkButtonHtml;
  return BuildErrorPage(html, layout, title, id_comment);
}

std::string EnsurePagePart(std::string page, std::string_view part) {
  if (FindText(page, part) == std::string::npos) page += part;
  return page;
}

std::string ErrorPageStatusText() {
  return std::to_string(kErrorPageStatus) + " Internal Server Error";
}

std::string ResponseHeader(size_t page_bytes, bool with_status_line) {
  std::string header;
  if (with_status_line) header = "Status: " + ErrorPageStatusText() + "\r\n";
  header += "Content-Type: text/html\r\n";
  header += "Cache-Control: no-store\r\n";
  header += "Content-Length: " + std::to_string(page_bytes) + "\r\n";
  header += "\r\n";
  return header;
}

std::string CgiAnswer(std::string_view page, std::string_view program_output) {
  if (program_output.empty()) return ResponseHeader(page.size(), true) + std::string(page);
  // A CGI header ends at its first empty line, whether its lines end in CR LF or in LF alone.
  std::string answer;
  if (program_output.find("\n\r\n") == std::string_view::npos &&
      program_output.find("\n\n") == std::string_view::npos) {
    if (!program_output.ends_with('\n')) answer = "\r\n";
    answer += "\r\n";
  }
  return answer + std::string(page);
}
