#pragma once

// The stored form of a report's field values, shared by the item builder that writes them and the
// report log that reads them back and compares them.

#include <string>
#include <string_view>
#include <vector>

/// Every line break, whether CR LF, a bare CR or a bare LF, as CR LF.
std::string NormalizeLineBreaks(std::string_view text);

/// Whether a value spreads over more than one line once its line breaks are normalised.
bool IsMultiLineValue(std::string_view value);

/// The lines of a multi-line value as they are stored: every ": " made ":_", so that no
/// continuation line can pass for a field, and every blank line made ".", so that no run of empty
/// lines can pass for the end of a section or of a report. A final line break adds no line.
std::vector<std::string> StoredValueLines(std::string_view value);

/// A value exactly as the builder stores it for a field whose ": " stands at `colon_column`
/// (1-based): a single-line value as it is; the lines of a multi-line value each followed by CR LF,
/// every line after the first indented to the value column.
std::string FormatFieldValue(std::string_view value, size_t colon_column);
