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

/// The instruction addresses of "objdump -d", in their order.
std::vector<std::uint32_t> ParseInstructionAddresses(std::string_view text);

/// Adds a row wherever the routine changes inside a row (code of an inlined routine that begins
/// within a line's code), repeating that row's file and line, so that each row has one routine.
/// `routines` holds the routine at each of a set of addresses, sorted by address.
void SplitRowsAtRoutineChanges(std::vector<SourceRow>& rows,
                               const std::vector<FunctionSymbol>& routines);

/// The code symbols of "nm --demangle --defined-only", by ascending address.
std::vector<FunctionSymbol> ParseFunctionSymbols(std::string_view text);

/// "ns::TClass::Work(int) const" gives "ns::TClass.Work"; a name without class stays itself.
std::string ProcedureName(std::string_view demangled);

/// The same without the parameters and clone suffixes, with "::" in place of the ".".
std::string PlainFunctionName(std::string_view demangled);

/// The line table names a member defined outside its class by its own name alone; such a name
/// takes its class and namespaces from the code symbol that holds its address (sorted by address),
/// when that symbol is the same routine.
void QualifyProcedures(std::vector<FunctionSymbol>& procedures,
                       const std::vector<FunctionSymbol>& symbols);

/// The unit records of a module: one per run of consecutive rows of one source file. Addresses
/// become code offsets from `code_origin`; rows before it are dropped.
std::vector<DebugUnit> BuildUnits(std::vector<SourceRow> rows,
                                  const std::vector<FunctionSymbol>& functions,
                                  std::uint32_t code_origin);
