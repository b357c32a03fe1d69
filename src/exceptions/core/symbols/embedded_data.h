#pragma once

// The build-time data of a module: its "OLDATA" resource, or the same data appended to the module
// file as a trailer. The embed tool writes it; the module list reads it.
//
// Resource: magic, layout version, build date, then by layout:
//   below 450    options stream, int32 N, N bytes of debug information
//   450 to 499   one zlib block to the end, holding the above without the header
//   from 500     int32 L, L bytes of symbol table; int32 S, S bytes of zlib block holding the
//                options stream; 4 enciphered bytes, the password check; one zlib block to the
//                end holding int32 N and N bytes of debug information
// Trailer: version, date, options stream, int32 N, N bytes of debug information, int32 X (the
// size of all that), magic.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::uint32_t kEmbeddedDataMagic = 0x000FAB10;
inline constexpr std::uint16_t kCurrentDataLayout = 514;
inline constexpr char kEmbeddedDataName[] = "OLDATA";

/// The first layouts with compression, and with the symbol table and password check.
inline constexpr std::uint16_t kPackedDataLayout = 450;
inline constexpr std::uint16_t kProtectedDataLayout = 500;

inline constexpr size_t kDataHeaderSize = 14;
inline constexpr size_t kPasswordCheckSize = 4;
inline constexpr size_t kTrailerTailSize = 8;

using BuildDate = std::array<char, 8>;

struct EmbeddedData {
  std::uint16_t version = kCurrentDataLayout;
  BuildDate date{};            ///< a stored date-time value, kept as it stands
  std::string symbol_table;    ///< from layout 500; empty before
  std::string options;         ///< the options stream, exactly as many bytes as it occupies
  std::string password_check;  ///< from layout 500: 4 bytes enciphered under the password
  std::optional<std::string> debug_information;  ///< absent when not asked for
};

/// Reads an options stream of a layout from the start of `bytes` and says how many bytes it
/// took, or nothing when it cannot be read. Layouts before 500 give the options no length of
/// their own, so only the options reader knows where they end.
using OptionsReader = std::function<std::optional<size_t>(std::string_view bytes, std::uint16_t)>;

/// A resource of any layout; nothing when it is damaged. With `with_debug_information` false
/// the debug information of a protected layout is not even inflated.
std::optional<EmbeddedData> ParseEmbeddedResource(std::string_view resource,
                                                  const OptionsReader& read_options,
                                                  bool with_debug_information);

/// The resource of `data.version`, its debug information (empty when absent) included. The
/// password enciphers the check of a protected layout; a given check is not used.
std::string BuildEmbeddedResource(const EmbeddedData& data, std::string_view password);

/// Whether the check bytes decipher to the magic under the password.
bool PasswordCheckPasses(std::string_view check, std::string_view password);

/// From the last 8 bytes of a module file: the size of the trailer's data before them, or
/// nothing when those bytes do not end in the magic.
std::optional<size_t> TrailerDataSize(std::string_view last_bytes);

/// The trailer's data, without its last 8 bytes.
std::optional<EmbeddedData> ParseTrailerData(std::string_view data,
                                             const OptionsReader& read_options,
                                             bool with_debug_information);

/// The bytes to append to a module file, its last 8 included.
std::string BuildDataTrailer(const EmbeddedData& data);
