#pragma once

// The error page of a program of the hosted web framework: written as a page template, which
// the framework's application then shows.

#include "exceptions/core/web/web_response.h"

class TOstrelModuleOptions;

/// The framework's application ShowMessage, as start-up found it: (application, message, show
/// type, template file relative to the template folder).
using FrameworkShowMessage = void (*)(void* application, const char* message, int show_type,
                                      const char* template_file);
inline FrameworkShowMessage FrameworkShowMessageProc = nullptr;

/// The page file, in the template folder or a temporary one on its drive.
inline constexpr char kFrameworkPageFile[] = "OstrelLog_IWShowMessage.html";

/// Shows the framework state's message to the application whose exception is handled. Runs in
/// the program's main thread.
WebOutcome ShowFrameworkError(const TOstrelModuleOptions& options);
