// Writes the embedded data of a linked module from its DWARF line and symbol data, and checks
// that a second link with that data left the code where it was.
//
//   zr_embed --image FILE --output FILE --objdump PROGRAM --nm PROGRAM --addr2line PROGRAM
//            --cxxfilt PROGRAM
//            [--options FILE] [--password-file FILE] [--symbol ID=NAME]...
//
// The options file is text, one "Name=Value" line per option (see options_file.h).
//   zr_embed --same-code FIRST SECOND

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "exceptions/core/symbols/debug_stream.h"
#include "exceptions/core/symbols/embedded_data.h"
#include "exceptions/core/symbols/embedded_options.h"
#include "exceptions/core/symbols/symbol_table.h"
#include "exceptions/support/options/options_stream.h"
#include "line_rows.h"
#include "options_file.h"
#include "pe_image.h"

namespace {

constexpr double kSecondsPerDay = 86'400;
constexpr double kUnixEpochAsDateTime = 25'569;  // 1970-01-01 counted in days from 1899-12-30

/// The time of the build in UTC as a date-time value; SOURCE_DATE_EPOCH, when set, stands for it
/// so that a build can be repeated byte for byte.
BuildDate BuildTime() {
  const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
  const double seconds =
      fixed && *fixed ? std::strtod(fixed, nullptr) : static_cast<double>(std::time(nullptr));
  const double date = kUnixEpochAsDateTime + seconds / kSecondsPerDay;
  BuildDate stored;
  static_assert(sizeof date == sizeof stored);
  std::memcpy(stored.data(), &date, sizeof date);
  return stored;
}

/// Code offsets count from here: the image base plus the size of the headers' page.
constexpr std::uint32_t kCodeOriginDistance = 0x1000;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  char buffer[65536];
  for (size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, count);
  if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
  return output;
}

PeImage Image(const std::string& file) {
  const std::optional<PeImage> image = ReadPeImage(file);
  if (!image) throw std::runtime_error("not a 32-bit PE image");
  return *image;
}

struct Arguments {
  std::string image, output, objdump, nm, addr2line, cxxfilt, options, password_file;
  std::map<std::uint8_t, std::string> symbols;
};

Arguments ParseArguments(int count, char** values) {
  Arguments arguments;
  const std::map<std::string, std::string*> named = {
      {"--image", &arguments.image},         {"--output", &arguments.output},
      {"--objdump", &arguments.objdump},     {"--nm", &arguments.nm},
      {"--addr2line", &arguments.addr2line}, {"--cxxfilt", &arguments.cxxfilt},
      {"--options", &arguments.options},     {"--password-file", &arguments.password_file}};
  for (int i = 1; i + 1 < count; i += 2) {
    const std::string name = values[i], value = values[i + 1];
    if (name == "--symbol") {
      const size_t equals = value.find('=');
      const int id = equals == std::string::npos ? -1 : std::stoi(value.substr(0, equals));
      if (id < 0 || id >= kNoSymbol) throw std::runtime_error("bad symbol " + value);
      arguments.symbols[static_cast<std::uint8_t>(id)] = value.substr(equals + 1);
    } else if (const auto found = named.find(name); found != named.end()) {
      *found->second = value;
    } else {
      throw std::runtime_error("unknown argument " + name);
    }
  }
  if (arguments.image.empty() || arguments.output.empty() || arguments.objdump.empty() ||
      arguments.nm.empty() || arguments.addr2line.empty() || arguments.cxxfilt.empty())
    throw std::runtime_error(
        "--image, --output, --objdump, --nm, --addr2line and --cxxfilt are needed");
  return arguments;
}

std::string OptionsStream(const std::string& file) {
  if (file.empty()) return DefaultOptionsStream();
  TMemoryStream stream;
  WriteOptionsStream(stream, ParseOptionsFile(ReadFile(file), file));
  return stream.Bytes();
}

std::string SymbolTable(const std::map<std::uint8_t, std::string>& wanted,
                        const std::vector<FunctionSymbol>& functions, std::uint32_t origin) {
  std::string table;
  for (const auto& [id, name] : wanted) {
    auto found = std::find_if(functions.begin(), functions.end(), [&](const auto& function) {
      return PlainFunctionName(function.name) == name;
    });
    if (found == functions.end()) throw std::runtime_error("no routine " + name);
    AppendSymbolEntry(table, {id, found->address - origin});
  }
  return table;
}

/// The function at each address as the inlining gives it: the innermost. By ascending address.
std::vector<FunctionSymbol> InnermostFunctions(const std::string& addr2line,
                                               const std::string& cxxfilt, const std::string& image,
                                               std::vector<std::uint32_t> addresses) {
  std::sort(addresses.begin(), addresses.end());
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  char folder_template[] = "/tmp/zr_embed.XXXXXX";
  const char* folder = mkdtemp(folder_template);
  if (!folder) throw std::runtime_error("no scratch folder");
  const std::string query = std::string(folder) + "/addresses";
  std::string text;
  for (std::uint32_t address : addresses) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x\n", address);
    text += hex;
  }
  WriteFile(query, text);
  std::istringstream answers(
      Output(Quoted(addr2line) + " -f -a -e " + Quoted(image) + " < " + Quoted(query)));
  std::vector<std::string> names;
  std::string mangled;
  std::vector<FunctionSymbol> functions;
  for (std::string line; std::getline(answers, line);) {
    if (line.starts_with("0x")) {
      functions.push_back({static_cast<std::uint32_t>(std::stoul(line, nullptr, 16)), ""});
      std::getline(answers, line);
      names.push_back(line);
      mangled += "_" + line + "\n";
      std::getline(answers, line);  // file and line: the line table gives those
    }
  }
  WriteFile(query, mangled);
  std::istringstream demangled(Output(Quoted(cxxfilt) + " < " + Quoted(query)));
  std::remove(query.c_str());
  rmdir(folder);
  for (size_t i = 0; i < functions.size(); ++i) {
    std::string name;
    std::getline(demangled, name);
    // A name that was not mangled keeps the underscore that addr2line took from it.
    functions[i].name = name == "_" + names[i] ? names[i] : name;
    if (functions[i].name == "??") functions[i].name.clear();
  }
  return functions;
}

int Embed(const Arguments& arguments) {
  const std::string file = ReadFile(arguments.image);
  const std::uint32_t origin = Image(file).image_base + kCodeOriginDistance;
  const std::string lines =
      Output(Quoted(arguments.objdump) + " --dwarf=decodedline " + Quoted(arguments.image));
  const std::vector<FunctionSymbol> functions = ParseFunctionSymbols(
      Output(Quoted(arguments.nm) + " --demangle --defined-only " + Quoted(arguments.image)));
  std::vector<SourceRow> rows = ParseDecodedLines(lines);
  // An inlined routine's code may begin inside a line's code: every instruction is asked.
  std::vector<std::uint32_t> addresses = ParseInstructionAddresses(
      Output(Quoted(arguments.objdump) + " -d --no-show-raw-insn " + Quoted(arguments.image)));
  for (const SourceRow& row : rows)
    if (!row.end_of_sequence) addresses.push_back(row.address);
  std::vector<FunctionSymbol> procedures =
      InnermostFunctions(arguments.addr2line, arguments.cxxfilt, arguments.image, addresses);
  SplitRowsAtRoutineChanges(rows, procedures);
  QualifyProcedures(procedures, functions);
  const std::vector<DebugUnit> units = BuildUnits(std::move(rows), procedures, origin);
  if (units.empty()) throw std::runtime_error("the image has no line information");

  const std::string password =
      arguments.password_file.empty() ? std::string() : ReadFile(arguments.password_file);
  EmbeddedData data;
  data.date = BuildTime();
  data.options = OptionsStream(arguments.options);
  data.symbol_table = SymbolTable(arguments.symbols, functions, origin);
  data.debug_information = WriteDebugStream(units, DebugNameCodec(data.version, password, true));
  WriteFile(arguments.output, BuildEmbeddedResource(data, password));
  return 0;
}

int CompareCode(const std::string& first_path, const std::string& second_path) {
  const std::string first_file = ReadFile(first_path), second_file = ReadFile(second_path);
  const PeImage first = Image(first_file), second = Image(second_file);
  bool same = first.image_base == second.image_base &&
              first.code_sections.size() == second.code_sections.size();
  for (size_t i = 0; same && i < first.code_sections.size(); ++i) {
    const CodeSection &a = first.code_sections[i], &b = second.code_sections[i];
    same = a.name == b.name && a.address == b.address && a.bytes == b.bytes;
  }
  if (same) return 0;
  std::cerr << "zr_embed: the code of " << second_path << " differs from " << first_path << "\n";
  return 1;
}

}  // namespace

int main(int count, char** values) {
  try {
    if (count == 4 && std::string(values[1]) == "--same-code")
      return CompareCode(values[2], values[3]);
    return Embed(ParseArguments(count, values));
  } catch (const std::exception& error) {
    std::cerr << "zr_embed: " << error.what() << "\n";
    return 1;
  }
}
