#include "line_rows.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr std::string_view kLongNameMark = ":[++]";
constexpr std::string_view kUnitPrefix = "CU: ";
constexpr std::string_view kCloneSuffix = " [clone ";

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// The longest file name that a row shows whole; longer ones show their last characters.
constexpr size_t kShownNameLength = 35;

/// Whether a row that shows `shown` as its file belongs to the file of the heading `path`.
bool RowOfFile(std::string_view path, std::string_view shown) {
  if (!path.ends_with(shown)) return false;
  const size_t before = path.size() - shown.size();
  return before == 0 || path[before - 1] == '/' || path[before - 1] == '\\' ||
         shown.size() >= kShownNameLength;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t start = 0;
  while ((start = line.find_first_not_of(" \t\r", start)) != std::string_view::npos) {
    const size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

bool ParseNumber(std::string_view text, int base, std::uint64_t& value) {
  if (text.empty()) return false;
  std::string copy(text);
  char* end = nullptr;
  value = std::strtoull(copy.c_str(), &end, base);
  return *end == '\0';
}

std::string BaseName(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

/// The unit's stored name: the reader gives the unit-source extension back to names without one,
/// and shows a name that ends in a dot without that dot: so a header named without extension
/// ("vector") is stored as "vector.".
std::string UnitName(std::string_view path) {
  std::string name = BaseName(path);
  const std::string_view extension = kUnitSourceExtension;
  if (name.find('.') == std::string::npos) return name + kBareUnitNameMark;
  if (name.size() > extension.size() && name.ends_with(extension) &&
      name.find('.') == name.size() - extension.size())
    name.resize(name.size() - extension.size());
  return name;
}

/// Positions of "::" outside template arguments and parentheses, and the last blank there.
struct TopLevel {
  std::vector<size_t> scopes;
  size_t last_blank = std::string_view::npos;
};

TopLevel FindTopLevel(std::string_view name) {
  TopLevel found;
  int depth = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(' || c == '[') {
      ++depth;
    } else if ((c == '>' || c == ')' || c == ']') && depth > 0) {
      --depth;
    } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      found.scopes.push_back(i++);
    } else if (depth == 0 && c == ' ') {
      found.last_blank = i;
    }
  }
  return found;
}

/// Where the name's own parameter list begins: the last group in parentheses outside template
/// arguments and braces that no "::" follows ("(anonymous namespace)::" opens a name). An
/// operator's own characters are no brackets.
size_t ParameterListStart(std::string_view name) {
  constexpr std::string_view kOperator = "operator";
  size_t start = std::string_view::npos;
  int angles = 0, braces = 0, parentheses = 0;
  size_t open = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name.substr(i).starts_with(kOperator) && (i == 0 || !IsNameChar(name[i - 1])) &&
        (i + kOperator.size() == name.size() || !IsNameChar(name[i + kOperator.size()]))) {
      i += kOperator.size();
      if (name.substr(i).starts_with("()")) {
        i += 1;
        continue;
      }
      while (i < name.size() &&
             std::string_view("<>=!+-*/%^&|~[],").find(name[i]) != std::string_view::npos)
        ++i;
      --i;
      continue;
    }
    const char c = name[i];
    if (c == '<' && parentheses == 0) ++angles;
    if (c == '>' && parentheses == 0 && angles > 0) --angles;
    if (c == '{') ++braces;
    if (c == '}' && braces > 0) --braces;
    if (angles != 0 || braces != 0) continue;
    if (c == '(' && parentheses++ == 0) open = i;
    if (c == ')' && parentheses > 0 && --parentheses == 0 && !name.substr(i + 1).starts_with("::"))
      start = open;
  }
  return start;
}

/// "ExceptionManager@16": the bytes of arguments that a stdcall routine's symbol carries.
std::string_view WithoutStdcallSuffix(std::string_view name) {
  const size_t at = name.rfind('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == name.size()) return name;
  for (size_t i = at + 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return name;
  }
  return name.substr(0, at);
}

/// The name without its parameter list, qualifiers, clone suffix and template's return type.
std::string_view QualifiedName(std::string_view name) {
  name = name.substr(0, name.find(kCloneSuffix));
  name = WithoutStdcallSuffix(name);
  if (const size_t parameters = ParameterListStart(name);
      parameters != std::string_view::npos && parameters > 0)
    name = name.substr(0, parameters);
  const TopLevel top = FindTopLevel(name);
  if (top.last_blank != std::string_view::npos &&
      !name.substr(0, top.last_blank).ends_with("operator"))
    name.remove_prefix(top.last_blank + 1);
  return name;
}

}  // namespace

std::vector<SourceRow> ParseDecodedLines(std::string_view text) {
  std::vector<SourceRow> rows;
  std::string path;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view view = line;
    if (view.starts_with(kUnitPrefix)) view.remove_prefix(kUnitPrefix.size());
    if (view.ends_with(kLongNameMark) || (view.ends_with(':') && !view.starts_with("Contents"))) {
      path = view.substr(
          0, view.ends_with(kLongNameMark) ? view.size() - kLongNameMark.size() : view.size() - 1);
      continue;
    }
    const std::vector<std::string_view> words = Words(view);
    std::uint64_t number = 0, address = 0;
    if (words.size() < 3 || !words[2].starts_with("0x") || !ParseNumber(words[2], 16, address) ||
        address > UINT32_MAX)
      continue;
    // A sequence that begins without a heading of its own names its file only in its rows,
    // without the folder.
    if (!RowOfFile(path, words[0])) path = words[0];
    SourceRow row{static_cast<std::uint32_t>(address), 0, path, words[1] == "-"};
    if (!row.end_of_sequence) {
      if (!ParseNumber(words[1], 10, number) || number > INT32_MAX) continue;
      row.line = static_cast<std::int32_t>(number);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::uint32_t> ParseInstructionAddresses(std::string_view text) {
  std::vector<std::uint32_t> addresses;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    // "  401580:\tpush   %ebp"
    const size_t start = line.find_first_not_of(' ');
    const size_t colon = line.find(':');
    std::uint64_t address = 0;
    if (start == 0 || start == std::string::npos || colon == std::string::npos ||
        colon + 1 >= line.size() || line[colon + 1] != '\t' ||
        !ParseNumber(std::string_view(line).substr(start, colon - start), 16, address) ||
        address > UINT32_MAX)
      continue;
    addresses.push_back(static_cast<std::uint32_t>(address));
  }
  return addresses;
}

void SplitRowsAtRoutineChanges(std::vector<SourceRow>& rows,
                               const std::vector<FunctionSymbol>& routines) {
  std::vector<const SourceRow*> sorted;
  for (const SourceRow& row : rows) sorted.push_back(&row);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto* a, const auto* b) { return a->address < b->address; });
  std::vector<SourceRow> added;
  size_t next = 0;  // the first row behind the routine's address
  for (size_t i = 1; i < routines.size(); ++i) {
    const FunctionSymbol& routine = routines[i];
    while (next < sorted.size() && sorted[next]->address <= routine.address) ++next;
    if (next == 0 || routine.name == routines[i - 1].name) continue;
    const SourceRow& holder = *sorted[next - 1];
    if (holder.address == routine.address || holder.end_of_sequence) continue;
    added.push_back({routine.address, holder.line, holder.file, false});
  }
  rows.insert(rows.end(), std::make_move_iterator(added.begin()),
              std::make_move_iterator(added.end()));
}

std::vector<FunctionSymbol> ParseFunctionSymbols(std::string_view text) {
  std::vector<FunctionSymbol> symbols;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    // "00401580 T ns::TThing::Work(int)"
    const size_t first = line.find(' ');
    if (first == std::string::npos || first + 3 > line.size() || line[first + 2] != ' ') continue;
    const char type = line[first + 1];
    std::uint64_t address = 0;
    if (std::string_view("TtWw").find(type) == std::string_view::npos ||
        !ParseNumber(std::string_view(line).substr(0, first), 16, address) || address > UINT32_MAX)
      continue;
    std::string name = line.substr(first + 3);
    if (!name.empty() && name.back() == '\r') name.pop_back();
    symbols.push_back({static_cast<std::uint32_t>(address), std::move(name)});
  }
  std::stable_sort(symbols.begin(), symbols.end(),
                   [](const auto& a, const auto& b) { return a.address < b.address; });
  return symbols;
}

std::string ProcedureName(std::string_view demangled) {
  const std::string_view name = QualifiedName(demangled);
  const TopLevel top = FindTopLevel(name);
  if (top.scopes.empty()) return std::string(name);
  const size_t scope = top.scopes.back();
  return std::string(name.substr(0, scope)) + "." + std::string(name.substr(scope + 2));
}

std::string PlainFunctionName(std::string_view demangled) {
  return std::string(QualifiedName(demangled));
}

std::vector<DebugUnit> BuildUnits(std::vector<SourceRow> rows,
                                  const std::vector<FunctionSymbol>& functions,
                                  std::uint32_t code_origin) {
  // A row that the next row of its own sequence follows at the same address holds no code: the
  // later row counts, and so does a sequence's end that follows a row at its address.
  std::vector<SourceRow> sequenced;
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool empty =
        !rows[i].end_of_sequence && i + 1 < rows.size() && rows[i + 1].address == rows[i].address;
    if (!empty && rows[i].address >= code_origin) sequenced.push_back(std::move(rows[i]));
  }
  std::stable_sort(sequenced.begin(), sequenced.end(),
                   [](const auto& a, const auto& b) { return a.address < b.address; });
  // Where one sequence ends and another begins at the same address, the code that begins counts.
  std::vector<SourceRow> kept;
  for (SourceRow& row : sequenced) {
    if (!kept.empty() && kept.back().address == row.address) {
      if (row.end_of_sequence && !kept.back().end_of_sequence) continue;
      kept.back() = std::move(row);
    } else {
      kept.push_back(std::move(row));
    }
  }

  std::vector<DebugUnit> units;
  const FunctionSymbol* unit_function = nullptr;
  for (size_t i = 0; i + 1 < kept.size(); ++i) {
    const SourceRow& row = kept[i];
    if (row.end_of_sequence) continue;
    const std::uint32_t end = kept[i + 1].address;
    const bool continues =
        i > 0 && !kept[i - 1].end_of_sequence && !units.empty() && kept[i - 1].file == row.file;
    if (!continues) {
      units.push_back({UnitName(row.file), row.address - code_origin, 0, {}});
      unit_function = nullptr;
    }
    DebugUnit& unit = units.back();
    auto after = std::upper_bound(functions.begin(), functions.end(), row.address,
                                  [](std::uint32_t a, const auto& f) { return a < f.address; });
    const FunctionSymbol* function = after == functions.begin() ? nullptr : &*std::prev(after);
    std::string procedure;
    const bool same = function && unit_function && function->name == unit_function->name;
    if (!same || unit.rows.empty())
      procedure = function ? ProcedureName(function->name) : std::string();
    unit_function = function;
    unit.rows.push_back({row.address - code_origin, row.line, std::move(procedure)});
    unit.length = end - code_origin - unit.start;
  }
  return units;
}

void QualifyProcedures(std::vector<FunctionSymbol>& procedures,
                       const std::vector<FunctionSymbol>& symbols) {
  for (FunctionSymbol& procedure : procedures) {
    const std::string plain = PlainFunctionName(procedure.name);
    if (plain.empty() || !FindTopLevel(plain).scopes.empty()) continue;
    auto after = std::upper_bound(symbols.begin(), symbols.end(), procedure.address,
                                  [](std::uint32_t a, const auto& f) { return a < f.address; });
    if (after == symbols.begin()) continue;
    const std::string& whole = std::prev(after)->name;
    if (PlainFunctionName(whole).ends_with("::" + plain)) procedure.name = whole;
  }
}
