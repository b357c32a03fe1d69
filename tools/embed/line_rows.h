#pragma once

// Line rows and function symbols as the binutils print them, and the units that they make.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exceptions/core/symbols/debug_stream.h"

struct SourceRow {
  std::uint32_t address = 0;
  std::int32_t line = 0;
  std::string file;              ///< full path as the line table gives it
  bool end_of_sequence = false;  ///< no code from here on, up to the next row
};

/// The rows of "objdump --dwarf=decodedline", in their order.
std::vector<SourceRow> ParseDecodedLines(std::string_view text);

struct FunctionSymbol {
  std::uint32_t address = 0;
  std::string name;  ///< demangled, with its parameters
};

/// The code symbols of "nm --demangle --defined-only", by ascending address.
std::vector<FunctionSymbol> ParseFunctionSymbols(std::string_view text);

/// "ns::TClass::Work(int) const" gives "ns::TClass.Work"; a name without class stays itself.
std::string ProcedureName(std::string_view demangled);

/// The same without the parameters and clone suffixes, with "::" in place of the ".".
std::string PlainFunctionName(std::string_view demangled);

/// The unit records of a module: one per run of consecutive rows of one source file. Addresses
/// become code offsets from `code_origin`; rows before it are dropped.
std::vector<DebugUnit> BuildUnits(std::vector<SourceRow> rows,
                                  const std::vector<FunctionSymbol>& functions,
                                  std::uint32_t code_origin);
