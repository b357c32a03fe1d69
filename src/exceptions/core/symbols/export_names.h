#pragma once

// What an exported routine's name tells of its unit, class and procedure.

#include <cstdint>
#include <string>
#include <string_view>

enum class ExportNameKind : std::uint8_t {
  Nothing,    ///< the name tells nothing
  Procedure,  ///< a plain procedure name, no unit
  Unit,       ///< unit, optional class and procedure
};

struct ExportNameParts {
  ExportNameKind kind = ExportNameKind::Nothing;
  std::string unit;
  std::string class_name;
  std::string procedure;
};

/// "Unit.Procedure" or "Unit.Class.Procedure"; any other number of parts tells nothing.
ExportNameParts SplitDottedName(std::string_view name);

/// Mangled names of the form "@Unit@Class@Procedure$types", dotted names, and plain names.
/// Names that begin with "?" tell nothing.
ExportNameParts ParseExportName(std::string_view name);
