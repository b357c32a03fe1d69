#pragma once

// Which kind of web program the library runs in. The answers hold for the whole run.

#include <string>

/// A console program started by a web server: the environment names a request method.
bool IsCgi();

/// A program started by a WinCGI server, which named an INI file of the request first on the
/// command line and made the output file that the answer goes to.
bool IsWinCgi();

/// The output file of the WinCGI request; empty until IsWinCgi has found one.
std::string WinCgiOutputFile();

/// An ISAPI extension: a library that exports HttpExtensionProc.
bool IsIsapi();

/// A program of the hosted web framework: start-up found its server controller's constructor
/// and hooked it. Such a program answers in pages even before it has made its controller.
bool IsFrameworkProgram();

/// Any of the four, tested in the order ISAPI, CGI, WinCGI, framework.
bool IsWebApplication();

/// A program whose user sits at its windows: neither a web nor a console program.
bool IsDesktopGui();

/// The most bytes that an INI file of a WinCGI request may have.
inline constexpr size_t kMostWinCgiIniBytes = 102'400;
