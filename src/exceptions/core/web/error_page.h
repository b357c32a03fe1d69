#pragma once

// The HTML error page that a web program answers with when an exception ends its request: the
// options' page layout with the text in place of its tag, and the response header in front.

#include <cstdint>
#include <string>
#include <string_view>

#include "exceptions/support/options/module_settings.h"

/// Where a layout takes the text of the page.
inline constexpr std::string_view kHtmlTag = "<%HTML_TAG%>";

/// The button that takes the user back to the page that failed.
inline constexpr std::string_view kOkButtonHtml =
    "<br><input type=button value=\"Ok\" OnClick=\"history.go(-1)\" "
    "style=\"width:75;height:25;z-index:100;font-style:normal;font-size:10pt;"
    "text-decoration:none;\">";

/// The place of the Ok button in a page template of the hosted web framework.
inline constexpr std::string_view kFrameworkOkButton = "{%butnOk%}";

/// The comment that marks a page as the library's own: "<!-- OstrelLog ID: 0123ABCD -->".
std::string ReportIdComment(std::uint32_t id);

/// The options' layout when it holds more than blanks, else the built-in one.
std::string_view ErrorPageLayout(const ModuleSettings& settings);

/// The layout with `html` in place of every tag (the first tag may be written in any letter
/// case), a title in front when the layout has none, and the id comment behind.
std::string BuildErrorPage(std::string_view html, std::string_view layout, std::string_view title,
                           std::string_view id_comment);

/// A page of plain text, escaped for HTML, optionally with the Ok button behind it.
std::string BuildMessagePage(std::string_view text, bool with_ok_button, std::string_view layout,
                             std::string_view title, std::string_view id_comment);

/// The page with `part` appended unless it holds it already, compared without letter case: a
/// layout that dropped the tag still gets its button.
std::string EnsurePagePart(std::string page, std::string_view part);

/// The header that goes before a page of `page_bytes` bytes, up to the empty line that ends it.
/// CGI and WinCGI answers start with a status line; an ISAPI server is given the status apart.
/// No cache may keep the page: it tells of one request's failure.
std::string ResponseHeader(size_t page_bytes, bool with_status_line);

/// The status that every error page is sent with, so that clients, caches and monitors see the
/// failure for what it is.
inline constexpr int kErrorPageStatus = 500;
/// "500 Internal Server Error", as the status line and the ISAPI status text give it.
std::string ErrorPageStatusText();

/// What a CGI program writes after `program_output`, the bytes it has written already, to
/// answer with the page: the header and the page when it has written nothing; only the page once
/// it has ended its own header; and when its header is still open, the end of that header first.
std::string CgiAnswer(std::string_view page, std::string_view program_output);
