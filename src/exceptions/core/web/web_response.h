#pragma once

// Writing an error page back through the channel of the web program's kind.

#include <windows.h>

#include <string>
#include <string_view>

/// A failed output, for the library's warning: the text, and the section it happened in when
/// that is not already part of the text.
struct WebWarning {
  std::string section;
  std::string text;
};

struct WebOutcome {
  bool written = false;
  WebWarning warning;  // empty text when written
};

/// Sends the page, with its header, as the answer of the web request. In an ISAPI extension the
/// answer goes to the request that `request_thread` serves. Not a web program: written, as
/// there is nothing to write.
WebOutcome WriteWebResponse(std::string_view page, DWORD request_thread);

/// Writes the whole text into the file, first making its folder (one level) when missing.
bool WriteTextFile(std::string_view text, const std::string& file);
