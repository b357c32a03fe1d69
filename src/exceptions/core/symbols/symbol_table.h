#pragma once

// The symbol table of the embedded data: 9-byte entries of a symbol id, the routine's code
// offset and 4 bytes of no meaning. It names run-time routines that start-up hooks by number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr size_t kSymbolEntrySize = 9;
/// No routine has this id.
inline constexpr std::uint8_t kNoSymbol = 255;

struct SymbolEntry {
  std::uint8_t id = kNoSymbol;
  std::uint32_t code_offset = 0;
};

/// The code offset of the first entry with the id; nothing for kNoSymbol or an id not there.
std::optional<std::uint32_t> FindSymbolOffset(std::string_view table, std::uint8_t id);

void AppendSymbolEntry(std::string& table, const SymbolEntry& entry);
