#pragma once

// The state that the web output shares with the hooks that watch the program's own answers.

#include <windows.h>

#include <string>
#include <string_view>

class TOstrelModuleOptions;

/// The options of the running module, as start-up hands them over; null: the defaults apply.
inline const TOstrelModuleOptions* (*WebModuleOptionsProc)() = nullptr;

/// The last text that the program sent to a browser, from its standard output (CGI), its
/// framework's replies, or, for a thread that serves an ISAPI request, that request's own.
std::string LastHtmlPage(DWORD thread_id);
void SetLastHtmlPage(std::string page);
void AppendLastHtmlPage(std::string_view bytes);

/// The "LastHTMLPage.html" file in the temporary folder, through which the page of a CGI
/// request reaches its report.
std::string LastHtmlPageFile();

/// The id comment of the last error page, by which the library knows its own pages.
std::string LastReportIdComment();
/// A new id comment for the next page, kept as the last one.
std::string NewReportIdComment();

/// Set while the library writes its own page to the standard output, which is not the program's.
inline thread_local bool WritingOwnPage = false;
