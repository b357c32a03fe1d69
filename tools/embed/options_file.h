#pragma once

// The options that the embed step puts into a module, read from a text that people write: one
// "Name=Value" line per option, named as the fields of the module settings. Bit sets list the
// names of their bits, separated by "," or "|" (an empty value sets none); choices take the name
// of their value; Booleans are "true" or "false"; texts may hold the escapes \r, \n, \t and \\.
// The shown rows of the general section are "All" or the numbers of the rows. A custom text is
// set as "CustomTexts.<id>", the id named as in text_ids.h. Each line of "FilterClassNames" and
// "FilterMessages" adds one entry to the exception filter. Blank lines and lines that begin with
// "#" are skipped; options not named keep their defaults.

#include <stdexcept>
#include <string_view>

#include "exceptions/support/options/options_stream.h"

/// "<file>:<line>: " and what is wrong there.
class OptionsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Throws OptionsFileError for a line that is no option, an unknown or repeated name, or a bad
/// value.
StreamedOptions ParseOptionsFile(std::string_view text, std::string_view file_name);
