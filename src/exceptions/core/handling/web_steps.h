#pragma once

// The handling routine's part in a web program: the error page that answers the failed request,
// and the last page that the program sent, which travels with the report.

#include "exceptions/core/handling/handling.h"

/// Hands the web room the library's entry and the module's options, and installs its hooks.
/// Start-up calls it once the hooking unit runs and the library's state exists.
void InstallWebSteps();

/// Whether the handling answers a web request instead of showing a dialog or a console line.
bool AnswersWithWebPage(const Handling& handling);

/// A program of the hosted web framework that packs its pages leaves an exception of its main
/// thread outside the controller's exception event to the framework's own handling.
bool LeftToWebFramework(const Handling& handling);

/// Keeps the page that the program sent last, for the report's attachments.
void KeepLastHtmlPage(Handling& handling);

/// Answers the request with the error page for `text`, after the dialog's message. False, with
/// the library warning given, when the page could not be sent.
bool ShowWebPage(Handling& handling, std::string_view text);
